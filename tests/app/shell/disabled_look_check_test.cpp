#include "app/shell/disabled_look_check.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/canvas/canvas_fixture.h"
#include "platform/widgets/widget_components.h"

namespace orvik::app::testing {
namespace {

class DisabledLookCheck : public platform::testing::CanvasTest {
 protected:
  DisabledLookCheck() { platform::InstallWidgetComponents(); }
};

// The check finds a plate that cannot be pressed drawn as one that can, whatever keeps it from its
// look, and one that can drawn grey; it leaves alone what is drawn rightly and what is no button plate.
TEST_F(DisabledLookCheck, APlateShowsWhetherItCanBePressed) {
  platform::Node& root = Load(R"(<Node anchor="stretch">
    <Image id="greyed" sprite="button" size="120, 40"><Button interactable="false"/></Image>
    <Image id="live" sprite="button-red" size="120, 40"><Button/></Image>
    <Image id="untinted" sprite="button-dark" size="120, 40"><Button transition="None" interactable="false"/></Image>
    <Image id="white" sprite="button" size="120, 40"><Button disabledColor="#ffffff" interactable="false"/></Image>
    <Image id="grey" sprite="button-green" size="120, 40" desaturate="1"><Button/></Image>
    <Image id="row" sprite="panel" size="120, 40"><Button disabledColor="#ffffff" interactable="false"/></Image>
  </Node>)");
  struct Case {
    const char* node;
    const char* fault;
  };
  for (const Case& c :
       {Case{"greyed", ""}, Case{"live", ""}, Case{"untinted", "is drawn as a button that can"},
        Case{"white", "is drawn as a button that can"}, Case{"grey", "can be pressed but is drawn grey"},
        Case{"row", ""}}) {
    const auto* button = root.Find(c.node)->GetComponent<platform::Button>();
    ASSERT_NE(button, nullptr) << c.node;
    const std::string fault = DisabledLookFault(*button);
    if (std::string(c.fault).empty())
      EXPECT_EQ(fault, "") << c.node;
    else
      EXPECT_NE(fault.find(c.fault), std::string::npos) << c.node << ": " << fault;
  }
}

}  // namespace
}  // namespace orvik::app::testing
