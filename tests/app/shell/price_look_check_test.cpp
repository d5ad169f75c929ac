#include "app/shell/price_look_check.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/canvas/canvas_fixture.h"
#include "platform/canvas/label.h"
#include "platform/widgets/widget_components.h"

namespace orvik::app::testing {
namespace {

class PriceLookCheck : public platform::testing::CanvasTest {
 protected:
  PriceLookCheck() { platform::InstallWidgetComponents(); }
};

// The check finds a price in bottles, void shards or the store's money on another plate than its
// currency's, or on its own tinted, also where the plate is a face under a clear button; and leaves
// alone a price on its own plate, a figure or a caption with no currency, a price in a currency without
// a plate, and an amount that stands on no button.
TEST_F(PriceLookCheck, APriceStandsOnItsCurrencysPlate) {
  platform::Node& root = Load(R"(<Node anchor="stretch">
    <Image id="bottles" sprite="button-bottle" size="120, 40"><Button/><Label name="price" text=""/></Image>
    <Image id="gold" sprite="button" size="120, 40"><Button/><Label name="price" text=""/></Image>
    <Image id="tinted" sprite="button-bottle" color="#3156b8" size="120, 40"><Button/><Label name="price" text=""/></Image>
    <Image id="store" sprite="Bank_Buy" color="#5c9e45" size="120, 40"><Button/><Label name="price" text="$1.99"/></Image>
    <Image id="void" sprite="button-void" size="120, 40"><Button/><Label name="price" text=""/></Image>
    <Image id="caption" sprite="button" size="120, 40"><Button/><Label name="price" text="Take out"/></Image>
    <Image id="doubloons" sprite="button-dark" size="120, 40"><Button/><Label name="price" text=""/></Image>
    <Image id="clear" sprite="white" color="#00000000" size="120, 40"><Button/>
      <Image sprite="button-magenta" anchor="stretch"/><Label name="price" text=""/></Image>
    <Image id="beside" sprite="panel" size="120, 40"><Label name="price" text=""/></Image>
  </Node>)");
  const std::string bottle = "<sprite=\"currency_bottle\" index=0> 50";
  struct Case {
    const char* node;
    std::string text;
    const char* fault;
  };
  for (const Case& c :
       {Case{"bottles", bottle, ""}, Case{"gold", bottle, "drawn on button, where"},
        Case{"tinted", bottle, "tinted another colour"}, Case{"store", "", "drawn on Bank_Buy"},
        Case{"void", "120 <sprite=\"void_shards\" index=0>", ""}, Case{"caption", "", ""},
        Case{"doubloons", "5 <sprite=\"currency_doubloon\" index=0>", ""},
        Case{"clear", bottle, "drawn on button-magenta"}, Case{"beside", bottle, ""}}) {
    auto* label = root.Find(std::string(c.node) + "/price")->GetComponent<platform::Label>();
    ASSERT_NE(label, nullptr) << c.node;
    if (!c.text.empty()) label->SetText(c.text);
    const std::string fault = PriceLookFault(*label);
    if (std::string(c.fault).empty())
      EXPECT_EQ(fault, "") << c.node;
    else
      EXPECT_NE(fault.find(c.fault), std::string::npos) << c.node << ": " << fault;
  }
}

}  // namespace
}  // namespace orvik::app::testing
