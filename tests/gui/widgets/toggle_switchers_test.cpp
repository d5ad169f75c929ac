/*
 * Checks components that follow a toggle's state (colour, scale, image, shown objects) and one
 * that follows the screen's orientation. State reaches them by two routes: setting the toggle
 * through ToggleExtensions tells the switchers directly and raises no event, while a tap raises
 * the change event, which the object toggle listens to as well. The tests therefore compare a set
 * from code with a tap on the same markup.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/orientation/orientation.h"
#include "gui/widgets/gui_components.h"
#include "gui/widgets/toggle_switchers.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/image_graphic.h"
#include "platform/system/log.h"
#include "platform/widgets/toggle.h"
#include "platform/widgets/widget_fixture.h"

namespace orvik::gui {
namespace {

class ToggleSwitchersTest : public platform::testing::WidgetTest {
 protected:
  ToggleSwitchersTest() { InstallGuiComponents(); }

  // The toggle starts off, and both _on and _off start active, so a test can tell whether the
  // object toggle has reacted at all. No node here has the id none, so the scale switcher's list
  // also holds an entry without a match.
  platform::Node& MakeToggle() {
    return Load(R"(<Graphic anchor="center" size="60, 60">
        <Toggle isOn="false"/>
        <ToggleColorSwitcher _elements="_mark" _colorOff="#00000000"/>
        <ToggleScaleSwitcher _elements="_mark; none"/>
        <ObjectToggle _activate="_on" _deactivate="_off"/>
        <Graphic id="_mark" size="20, 20" color="#ff0000"/>
        <Node id="_on"/><Node id="_off"/>
      </Graphic>)");
  }
};

TEST_F(ToggleSwitchersTest, SettingFromCodeIsSilentAndReachesOnlyTheSwitchers) {
  platform::Node& root = MakeToggle();
  auto& toggle = Get<platform::Toggle>(root);
  auto& mark = Get<platform::Graphic>(root, "_mark");
  // Enabled switchers show the state at once.
  EXPECT_EQ(mark.GetColor().a, 0);
  EXPECT_FLOAT_EQ(root.Find("_mark")->LocalScale().x, 0.87F);
  int events = 0;
  toggle.onValueChanged.Listeners.Subscribe(generic::Handler<bool>::Closure([&](bool) { ++events; }));

  EXPECT_TRUE(ToggleExtensions::On(toggle));
  EXPECT_EQ(events, 0);
  EXPECT_EQ(mark.GetColor(), (platform::Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(root.Find("_mark")->LocalScale().x, 1);
  // The object toggle hears only change events.
  EXPECT_TRUE(root.Find("_on")->ActiveSelf());
  // Both objects are still active as loaded; had the object toggle reacted, one of them would be
  // hidden.
  EXPECT_TRUE(root.Find("_off")->ActiveSelf());

  // Again on an already-on toggle: still no event, the switchers are told again.
  root.Find("_mark")->SetLocalScale({3, 3, 1});
  EXPECT_TRUE(ToggleExtensions::IsOn(toggle, true));
  // The scale was set to 3 by hand just before, so reading 1 proves that the switcher applied its
  // state again although the toggle did not change.
  EXPECT_FLOAT_EQ(root.Find("_mark")->LocalScale().x, 1);
  EXPECT_TRUE(ToggleExtensions::IsOn(toggle));
  EXPECT_EQ(events, 0);

  // The toggle is on at this point, so the tap turns it off: one event, and the object toggle now
  // hides _on and keeps _off.
  host.Tap(CenterOf(root));
  host.RunFrames(1);
  EXPECT_EQ(events, 1);
  EXPECT_FALSE(toggle.IsOn());
  EXPECT_FALSE(root.Find("_on")->ActiveSelf());
  EXPECT_TRUE(root.Find("_off")->ActiveSelf());
  EXPECT_EQ(mark.GetColor().a, 0);
}

TEST_F(ToggleSwitchersTest, AnImageSwitcherMissingASpriteLogsAndKeepsItsImage) {
  platform::Node& root = Load(R"(<Graphic anchor="center" size="60, 60">
      <Toggle/>
      <ToggleImageSwitcher _targetImage="_icon" _spriteOnEnabled="button"/>
      <Image id="_icon" sprite="panel" size="20, 20"/>
    </Graphic>)");
  std::string logged;
  auto listener = platform::EngineLog::Subscribe([&](const platform::LogMessage& m) { logged += m.text; });
  ToggleExtensions::On(Get<platform::Toggle>(root));
  // The listener writes to the local string by reference, so it has to be removed before the test
  // ends.
  platform::EngineLog::Unsubscribe(listener);
  EXPECT_NE(logged.find("Toggle switcher: "), std::string::npos);
  // The message names both sprites, and the one that was not given shows as nothing after its
  // equals sign.
  EXPECT_NE(logged.find(", _spriteOnDisabled = , _spriteOnEnabled = button"), std::string::npos);
  EXPECT_EQ(Get<platform::CanvasImage>(root, "_icon").SpriteName(), "panel");
}

TEST_F(ToggleSwitchersTest, AnObjectToggleFallsBackToShowingObjectsWithoutAGroup) {
  platform::Node& root = Load(R"(<Graphic anchor="center" size="60, 60">
      <Toggle isOn="false"/>
      <ObjectToggle _activate="_grouped; _plain" _deactivate="_away" _useCanvasGroup="true"/>
      <Node id="_grouped"><CanvasGroup/></Node><Node id="_plain" active="false"/><Node id="_away"><CanvasGroup/></Node>
    </Graphic>)");
  host.Tap(CenterOf(root));
  host.RunFrames(1);
  auto& grouped = Get<platform::CanvasGroup>(root, "_grouped");
  auto& away = Get<platform::CanvasGroup>(root, "_away");
  EXPECT_EQ(grouped.Alpha(), 1);
  EXPECT_TRUE(grouped.BlocksRaycasts());
  // _plain has no CanvasGroup and starts inactive, so it is activated as a node. The objects with
  // a group change alpha and raycast blocking instead.
  EXPECT_TRUE(root.Find("_plain")->ActiveSelf());
  EXPECT_EQ(away.Alpha(), 0);
  EXPECT_FALSE(away.BlocksRaycasts());
}

TEST_F(ToggleSwitchersTest, OrientationComponentsShowTheirObjectsInTheirOrientation) {
  // Wider than tall, so the cases below run in landscape; this has to be set before the markup is
  // loaded.
  engine::OR::Setup(1280, 720, "");
  struct Case {
    bool portrait, landscape, invert, shown;
  };
  // Invert swaps the result only when an orientation is chosen: portrait alone is hidden here, and
  // shown with invert. With neither flag set the object stays hidden, inverted or not.
  for (Case c :
       {Case{false, true, false, true}, Case{true, false, false, false}, Case{true, false, true, true},
        Case{false, false, false, false}, Case{false, false, true, false}}) {
    platform::Node& root = Load(R"(<Node><OrientationComponent _objects="_panel" _portrait=")" +
                                std::string(c.portrait ? "true" : "false") + R"(" _landscape=")" +
                                (c.landscape ? "true" : "false") + R"(" _invert=")" +
                                (c.invert ? "true" : "false") + R"("/><Node id="_panel"/></Node>)");
    // No frame is run after Load, so the component must apply its state while loading.
    EXPECT_EQ(root.Find("_panel")->ActiveSelf(), c.shown) << c.portrait << c.landscape << c.invert;
  }
}

}  // namespace
}  // namespace orvik::gui
