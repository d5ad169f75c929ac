#include "app/shell/disabled_look_check.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "platform/canvas/canvas_fixture.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/widgets/selectable.h"
#include "platform/widgets/widget_components.h"

namespace orvik::app::testing {
namespace {

class DisabledLookCheck : public platform::testing::CanvasTest {
 protected:
  DisabledLookCheck() { platform::InstallWidgetComponents(); }
};

// The check finds a plate that cannot be pressed drawn as one that can, whatever keeps it from its
// look, one darkened by its own colour under the look, one that can drawn grey, and one that can that
// would keep its look once it could not: a tab or a choice of a group as much as a button, and a plate
// whose sprite its screen sets. It leaves alone what is drawn rightly, a plate in a dark colour of its
// currency that can be pressed or that the look greys once, and what is no button plate.
TEST_F(DisabledLookCheck, APlateShowsWhetherItCanBePressed) {
  platform::Node& root = Load(R"(<Node anchor="stretch">
    <Image id="greyed" sprite="button" size="120, 40"><Button interactable="false"/></Image>
    <Image id="live" sprite="button-red" size="120, 40"><Button/></Image>
    <Image id="untinted" sprite="button-dark" size="120, 40"><Button transition="None" interactable="false"/></Image>
    <Image id="white" sprite="button" size="120, 40"><Button disabledColor="#ffffff" interactable="false"/></Image>
    <Image id="grey" sprite="button-green" size="120, 40" desaturate="1"><Button/></Image>
    <Image id="row" sprite="panel" size="120, 40"><Button disabledColor="#ffffff" interactable="false"/></Image>
    <Image id="coloured" sprite="Bank_Buy" size="120, 40" color="#17369a"><Button transition="None" disabledLook="Always" interactable="false"/></Image>
    <Image id="twice" sprite="Bank_Buy" size="120, 40" color="#13151e"><Button transition="None" disabledLook="Always" interactable="false"/></Image>
    <Image id="dark" sprite="Bank_Buy" size="120, 40" color="#13151e"><Button transition="None" disabledLook="Always"/></Image>
    <Image id="plain" sprite="button-dark" size="120, 40"><Button transition="None"/></Image>
    <Image id="tab" sprite="button-dark" size="120, 40"><Toggle transition="None"/></Image>
    <Image id="greyedTab" sprite="button-dark" size="120, 40"><Toggle transition="None" interactable="false"/></Image>
    <Image id="lookedTab" sprite="button-dark" size="120, 40"><Toggle transition="None" disabledLook="Always"/></Image>
    <Image id="tintedTab" sprite="button-dark" size="120, 40"><Toggle interactable="false"/></Image>
    <Image id="set" sprite="panel" size="120, 40"><Button transition="None"/></Image>
  </Node>)");
  // A plate its screen gives the sprite of a button, which its template does not name.
  root.Find("set")->GetComponent<platform::CanvasImage>()->SetSpriteName("button-green");
  const char* would = "would be drawn as a button that can once it cannot";
  struct Case {
    const char* node;
    const char* fault;
  };
  for (const Case& c :
       {Case{"greyed", ""}, Case{"live", ""}, Case{"untinted", "is drawn as a button that can"},
        Case{"white", "is drawn as a button that can"}, Case{"grey", "can be pressed but is drawn grey"},
        Case{"row", ""}, Case{"coloured", ""}, Case{"twice", "is darkened twice"}, Case{"dark", ""},
        Case{"plain", would}, Case{"tab", would}, Case{"greyedTab", "is drawn as a button that can"},
        Case{"lookedTab", ""}, Case{"tintedTab", ""}, Case{"set", would}}) {
    const auto* button = root.Find(c.node)->GetComponent<platform::Selectable>();
    ASSERT_NE(button, nullptr) << c.node;
    const std::string fault = DisabledLookFault(*button);
    if (std::string(c.fault).empty())
      EXPECT_EQ(fault, "") << c.node;
    else
      EXPECT_NE(fault.find(c.fault), std::string::npos) << c.node << ": " << fault;
  }
}

// The check finds a gauge, a bar nobody drags, drawn grey, on its own node or on its fill, and leaves
// alone a gauge in its colours, one greyed with the plate it stands on, and a slider that is dragged,
// greyed or not.
TEST_F(DisabledLookCheck, AGaugeIsDrawnInItsOwnColours) {
  platform::Node& root = Load(R"(<Node anchor="stretch">
    <Image id="gauge" sprite="bar-back" size="200, 30"><Slider fill="gaugeFill" interactable="false"/>
      <Image id="gaugeFill" sprite="bar-fill" anchor="stretch"/></Image>
    <Image id="greyed" sprite="bar-back" size="200, 30"><Slider fill="greyedFill" interactable="false" disabledLook="Always"/>
      <Image id="greyedFill" sprite="bar-fill" anchor="stretch"/></Image>
    <Image id="greyFill" sprite="bar-back" size="200, 30"><Slider fill="boxFill" interactable="false"/>
      <Node id="box" anchor="stretch"><Image id="boxFill" sprite="bar-fill" anchor="stretch"/></Node></Image>
    <Image id="plate" sprite="button" size="240, 60"><Button interactable="false"/>
      <Image id="onPlate" sprite="bar-back" size="200, 30"><Slider fill="plateFill" interactable="false"/>
        <Image id="plateFill" sprite="bar-fill" anchor="stretch"/></Image></Image>
    <Image id="dragged" sprite="bar-back" size="200, 30"><Slider fill="draggedFill" handle="knob" interactable="false"/>
      <Image id="draggedFill" sprite="bar-fill" anchor="stretch"/><Image id="knob" sprite="knob" size="30, 30"/></Image>
    <Image id="pressed" sprite="bar-back" size="200, 30"><Slider fill="pressedFill"/>
      <Image id="pressedFill" sprite="bar-fill" anchor="stretch"/></Image>
  </Node>)");
  // A box between the gauge and its fill greyed by a look of its own.
  platform::RectTransform::Of(*root.Find("greyFill/box")).SetLook(platform::kDisabledLook);
  struct Case {
    const char* node;
    bool fault;
  };
  for (const Case& c : {Case{"gauge", false}, Case{"greyed", true}, Case{"greyFill", true},
                        Case{"plate/onPlate", false}, Case{"dragged", false}, Case{"pressed", false}}) {
    const platform::Node* node = root.Find(c.node);
    ASSERT_NE(node, nullptr) << c.node;
    const auto* slider = node->GetComponent<platform::Slider>();
    ASSERT_NE(slider, nullptr) << c.node;
    const std::string fault = GaugeLookFault(*slider);
    if (c.fault)
      EXPECT_NE(fault.find("is a gauge nobody drags but is drawn grey"), std::string::npos)
          << c.node << ": " << fault;
    else
      EXPECT_EQ(fault, "") << c.node;
  }
}

// Every button, tab or choice that a template draws on one of the theme's plates takes the disabled look
// while it cannot be pressed, whether or not a play test reaches it so: none is kept from it by a
// transition of its own, a white disabled tint or a look refused. A plate coloured by its screen asks for the
// look, and the shade drawn under a plate follows its look.
TEST(DisabledLookTemplates, EveryButtonOnAPlateTakesTheLookWhenItCannotBePressed) {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  ASSERT_NE(source, nullptr) << "ORVIK_SOURCE_DIR names the checkout";
  const std::filesystem::path content = std::filesystem::path(source) / "content";
  int plates = 0, shades = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
    if (entry.path().extension() != ".xml") continue;
    pugi::xml_document doc;
    if (!doc.load_file(entry.path().c_str())) continue;  // not a template
    std::map<std::string, pugi::xml_node> ids;
    for (pugi::xpath_node found : doc.select_nodes("//*[@id]"))
      ids[found.node().attribute("id").value()] = found.node();
    const std::string file = std::filesystem::relative(entry.path(), content).string();
    for (pugi::xpath_node found : doc.select_nodes("//Button | //Toggle")) {
      const pugi::xml_node button = found.node();
      const char* target = button.attribute("target").value();
      const pugi::xml_node graphic = *target != 0 ? ids[target] : button.parent();
      if (!ButtonPlate(graphic.attribute("sprite").value())) continue;
      ++plates;
      const std::string look = button.attribute("disabledLook").as_string("Auto");
      const std::string transition = button.attribute("transition").as_string("ColorTint");
      std::string tint = button.attribute("disabledColor").as_string();
      for (char& c : tint) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      const std::string name = file + ": " + graphic.attribute("id").as_string(graphic.name());
      EXPECT_NE(look, "Never") << name << " refuses the look";
      // The lip drawn right under the plate, its button's shade, is greyed with it: it follows the plate's
      // look.
      if (const pugi::xml_node lip = graphic.previous_sibling();
          lip && std::string_view(lip.attribute("id").as_string()).ends_with("Shade")) {
        const std::string lipId = lip.attribute("id").as_string();
        ++shades;
        EXPECT_EQ(std::string(lip.child("ButtonShade").attribute("_face").as_string()),
                  graphic.attribute("id").as_string())
            << name << ": its shade " << lipId << " keeps its colour when the plate is greyed";
      }
      if (look == "Always") continue;
      EXPECT_EQ(transition, "ColorTint") << name << ": a plate of transition " << transition
                                         << " is drawn as one that can be pressed; it asks for the look";
      EXPECT_TRUE(tint != "#ffffff" && tint != "#ffffffff")
          << name << ": a white disabled tint keeps the look off";
    }
  }
  EXPECT_GT(plates, 100) << "the templates' buttons are read on their plates";
  EXPECT_GE(shades, 2) << "the price buttons' shades are read under their faces";
}

}  // namespace
}  // namespace orvik::app::testing
