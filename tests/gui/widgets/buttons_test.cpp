/*
 * Exercises the button widgets through real layouts: subscriptions, captions, colours, dimming and
 * row shades. The tests load a small layout, change a button or tap it through the host, run
 * frames so that input and tints take effect, and then read the click count or the colours of the
 * graphics. Tinted buttons use a fade duration of zero, so a tint is complete after the frame
 * instead of part of the way through. The colour tests also return to the first state, since a
 * tint applied on top of an earlier one would show only there.
 */
#include <gtest/gtest.h>

#include <string>

#include "gui/widgets/action_button.h"
#include "gui/widgets/gui_components.h"
#include "gui/widgets/row_shade.h"
#include "gui/widgets/ui_extensions.h"
#include "localization/localization.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/widgets/button.h"
#include "platform/widgets/widget_fixture.h"

namespace orvik::gui {
namespace {

class ButtonsTest : public platform::testing::WidgetTest {
 protected:
  ButtonsTest() { InstallGuiComponents(); }
  // The fixture is built anew for each test, so the count starts at zero every time.
  int clicks = 0;
  void Count() { ++clicks; }
};

// One handler is offered three times, twice through the action button and once straight to its
// inner button, and a tap must still run it only once.
TEST_F(ButtonsTest, AnActionButtonSubscribesEachActionOnceAndReadsItsCaption) {
  platform::Node& root = Load(R"(<Graphic anchor="center" size="200, 60">
      <Button/><ActionButton _text="_caption"/>
      <Label id="_caption" anchor="stretch" text="Go"/>
    </Graphic>)");
  auto& action = Get<ActionButton>(root);
  EXPECT_EQ(action.Text(), "Go");
  auto handler = generic::Handler<>::Closure(this, [this] { Count(); });
  action.Subscribe(handler);
  action.Subscribe(handler);
  ButtonExtensions::SetupOnClick(action.Button(), handler);
  host.Tap(CenterOf(root));
  host.RunFrames(1);
  EXPECT_EQ(clicks, 1);

  // The handler stays subscribed; the count remains 1 because the button no longer takes the tap.
  action.SetInteractable(false);
  host.Tap(CenterOf(root));
  host.RunFrames(1);
  EXPECT_EQ(clicks, 1);

  action.SetupText("Later");
  EXPECT_EQ(action.Text(), "Later");
  // Without a label the caption reads as an empty string rather than failing on the null pointer.
  action._text = nullptr;
  EXPECT_EQ(action.Text(), "");
}

TEST_F(ButtonsTest, ALocalisedCaptionFollowsItsOwnKeyAfterALanguageChange) {
  platform::Node& root = Load(R"(<Graphic anchor="center" size="200, 60">
      <Button/><ActionButton _text="_caption" _localizationTag="NO_SUCH_KEY"/>
      <Label id="_caption" anchor="stretch" text="Go"/>
    </Graphic>)");
  auto& action = Get<ActionButton>(root);
  // The expected caption is whatever the localisation gives for this key, so the test does not
  // depend on the wording. It also differs from the "Go" in the layout, which shows that the tag
  // wins over the label's own text.
  const std::string& own = localization::Localization::Shared().Get("NO_SUCH_KEY");
  EXPECT_EQ(action.Text(), own);
  // Text set by code lasts only until the next language update, which writes the text of the key
  // again.
  action.SetupText("Typed by code");
  localization::Localization::Shared().OnLanguageUpdated.Dispatch("english");
  EXPECT_EQ(action.Text(), own);
  root.DestroyNow();
  // Nothing is expected of this dispatch but that it returns: a subscription that outlived the
  // button would call into a destroyed object.
  localization::Localization::Shared().OnLanguageUpdated.Dispatch("english");
}

// The pressed colour is derived from the new one: red 0.4 becomes 0.3 and green 0.8 becomes 0.6,
// three quarters of each, while alpha goes from 0.6 to 0.7 and is not scaled with them. The
// disabled colour keeps the value from the layout.
TEST_F(ButtonsTest, SetColorRewritesTheColourBlockAndTheRecolourEntries) {
  platform::Node& root = Load(R"(<Graphic anchor="center" size="200, 60">
      <ButtonWithRecolor fadeDuration="0" disabledColor="#10203040">
        <recolorEntries><Item graphic="_icon" interactableColor="#ffffff" nonInteractableColor="#808080"/></recolorEntries>
      </ButtonWithRecolor>
      <ActionButton/>
      <Graphic id="_icon" size="20, 20" color="#ff8000"/>
    </Graphic>)");
  auto& action = Get<ActionButton>(root);
  action.SetColor(platform::Color{0.4F, 0.8F, 1, 0.6F}, true);
  platform::ColorBlock block = action.Button()->Colors();
  EXPECT_EQ(block.normalColor, (platform::Color{0.4F, 0.8F, 1, 0.6F}));
  EXPECT_FLOAT_EQ(block.pressedColor.r, 0.3F);
  EXPECT_FLOAT_EQ(block.pressedColor.g, 0.6F);
  EXPECT_FLOAT_EQ(block.pressedColor.a, 0.7F);
  EXPECT_EQ(block.disabledColor, platform::ColorFromBytes(0x10, 0x20, 0x30, 0x40));
  auto& recolor = Get<ButtonWithRecolor>(root);
  // The entry started with #808080 for this state, so equality with the normal colour shows that
  // SetColor replaced it.
  EXPECT_EQ(recolor.RecolorEntries()[0].NonInteractableColor, block.normalColor);
  EXPECT_EQ(recolor.RecolorEntries()[0].PressedColor, block.pressedColor);
}

TEST_F(ButtonsTest, ARecolouringButtonTintsItsEntriesByInteractableFlagWithinAFrame) {
  // One that does not draw the disabled look dims its icons itself.
  platform::Node& root = Load(R"(<Graphic anchor="center" size="200, 60">
      <ButtonWithRecolor fadeDuration="0" disabledLook="Never">
        <recolorEntries><Item graphic="_icons" includeChildren="true" interactableColor="#ffffff"
                              nonInteractableColor="#80808080"/></recolorEntries>
      </ButtonWithRecolor>
      <Graphic id="_icons" size="40, 20" color="#ff0000">
        <Graphic id="_inner" size="10, 10" color="#0000ff" active="false"/>
      </Graphic>
    </Graphic>)");
  auto& button = Get<ButtonWithRecolor>(root);
  auto& icons = Get<platform::Graphic>(root, "_icons");
  auto& inner = Get<platform::Graphic>(root, "_icons/_inner");
  button.SetInteractable(false);
  host.RunFrames(1);
  // The tint multiplies the colour the layout gave, on hidden children too.
  EXPECT_NEAR(icons.GetColor().r, 128.0 / 255, 1e-6);
  // Red is 1 times 128/255, and green stays 0 because the layout's red icon has none to multiply.
  EXPECT_NEAR(icons.GetColor().g, 0, 1e-6);
  // The inner graphic is inactive, but includeChildren must reach it as well, or it would show an
  // untinted colour once it is made active.
  EXPECT_NEAR(inner.GetColor().b, 128.0 / 255, 1e-6);
  EXPECT_NEAR(inner.GetColor().a, 128.0 / 255, 1e-6);
  button.SetInteractable(true);
  host.RunFrames(1);
  // The white tint must multiply the layout's colour, not the current one; otherwise red would
  // stay at 128/255.
  EXPECT_EQ(icons.GetColor(), (platform::Color{1, 0, 0, 1}));
}

// Under the disabled look the icons and caption are dimmed once, by the look, where their own dim under
// it darkened them twice; one whose disabled tint is white, which draws no look, still dims them itself.
TEST_F(ButtonsTest, ARecolouringButtonThatCannotBePressedIsDimmedOnceByTheDisabledLook) {
  struct Case {
    const char* disabledColor;
    // Whether the button is expected to draw the disabled look with this colour.
    bool look;
  };
  for (const Case& c : {Case{"#8a8078c0", true}, Case{"#ffffff", false}}) {
    SCOPED_TRACE(c.disabledColor);
    platform::Node& root = Load(std::string(R"(<Graphic anchor="center" size="200, 60">
        <ButtonWithRecolor fadeDuration="0" disabledColor=")") +
                                c.disabledColor + R"(">
          <recolorEntries><Item graphic="_icon" interactableColor="#ffffff" highlightedColor="#fff8e8"
                                nonInteractableColor="#70686080"/></recolorEntries>
        </ButtonWithRecolor>
        <Graphic id="_icon" size="20, 20" color="#ff8000"/>
      </Graphic>)");
    auto& button = Get<ButtonWithRecolor>(root);
    auto& icon = Get<platform::Graphic>(root, "_icon");
    host.RunFrames(1);
    // Read after a frame, so that the tint of the normal state is already in the colour used for
    // comparison.
    const platform::Color own = icon.GetColor();
    button.SetInteractable(false);
    host.RunFrames(1);
    EXPECT_EQ(button.DrawsDisabledLook(), c.look);
    if (c.look)
      EXPECT_EQ(icon.GetColor(), own) << "the icon keeps its own colour";
    else
      EXPECT_NEAR(icon.GetColor().a, 128.0 / 255, 1e-6) << "the icon takes its own dim";
    // Both ways of dimming must leave no trace once the button can be pressed again.
    button.SetInteractable(true);
    host.RunFrames(1);
    EXPECT_EQ(icon.GetColor(), own);
    // Removes this layout so that the next case starts with only its own button.
    root.DestroyNow();
  }
}

// Data points at the click's event only while the listeners run and is null afterwards, so a
// listener must not count on reading it later.
TEST_F(ButtonsTest, ACallbackButtonShowsTheClickOnlyDuringItsListeners) {
  platform::Node& root = Load(R"(<Graphic anchor="center" size="200, 60"><CallbackButton/></Graphic>)");
  auto& button = Get<CallbackButton>(root);
  bool sawData = false;
  button.onClick.Listeners.Subscribe(
      generic::Handler<>::Closure([&] { sawData = button.Data != nullptr && button.Data->button == 0; }));
  host.Tap(CenterOf(root));
  host.RunFrames(1);
  EXPECT_TRUE(sawData);
  EXPECT_EQ(button.Data, nullptr);

  // Cleared because the first click left it true, which would hide the result of the second.
  sawData = false;
  platform::PointerEventData secondary;
  secondary.button = 1;
  // The handler is called directly with button 1, without going through the host's tap.
  button.OnPointerClick(secondary);
  EXPECT_FALSE(sawData);
}

// A list row's shade survives its button's tints after the row moved to a place of the other shade,
// where the button tinted from the shade it read first.
TEST_F(ButtonsTest, ARowsShadeOutlivesItsButtonsTintsWhenTheRowMoves) {
  platform::Node& root = Load(R"(<Image anchor="center" size="200, 60" sprite="white">
      <Button highlightedColor="#ffffff" pressedColor="#808080" fadeDuration="0"/>
    </Image>)");
  auto& background = Get<platform::CanvasImage>(root);
  auto& button = Get<platform::Button>(root);
  SetRowShade(background, {0.7F, 0.7F, 0.7F, 1});
  // The frame lets the button tint once from the first shade, the state in which a later tint
  // could bring the old shade back.
  host.RunFrames(1);
  SetRowShade(background, {1, 1, 1, 1});
  // A tint there and back, as a press on the row gives.
  button.SetInteractable(false);
  button.SetInteractable(true);
  host.RunFrames(2);
  EXPECT_FLOAT_EQ(background.GetColor().r, 1.0F) << "the row keeps its new shade";
  // The same is tried from light to dark, so a button that merely reset the row to white would
  // fail here.
  SetRowShade(background, {0.7F, 0.7F, 0.7F, 1});
  button.SetInteractable(false);
  button.SetInteractable(true);
  host.RunFrames(2);
  EXPECT_FLOAT_EQ(background.GetColor().r, 0.7F);
}

}  // namespace
}  // namespace orvik::gui
