/*
 * Drives buttons, toggles and toggle groups built from markup templates, using taps and key
 * presses sent through the fixture's host. Templates name handler methods as text, and a Listener
 * on the root node records each call, so a test can compare counts and order. Other checks read
 * the selection state, the graphic's colour, or the vertices the canvas would draw. The Listener
 * type has to be in the component registry before a template that mentions it is loaded, which the
 * fixture's constructor sees to.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/widgets/button.h"
#include "platform/widgets/toggle.h"
#include "platform/widgets/widget_fixture.h"

namespace orvik::platform::testing {
namespace {

// Counts what the widgets of a template tell it.
class Listener final : public Component {
 public:
  int clicks = 0;
  // Kept as a sequence rather than a count, so a test sees both the order and the direction of the
  // changes.
  std::vector<bool> values;
  void OnClick() { ++clicks; }
  void OnToggled(bool on) { values.push_back(on); }
  // Ties the strings used in onClick and onValueChanged attributes to the methods, so renaming a
  // string here means changing the templates below as well.
  static void Describe(Fields<Listener>& f) {
    f.Method("OnClick", &Listener::OnClick).Method("OnToggled", &Listener::OnToggled);
  }
};

class ButtonTest : public WidgetTest {
 protected:
  // The fixture is constructed anew for each test while the registry is global, so the lookup
  // keeps a second test in the same process from registering the type again.
  ButtonTest() {
    if (ComponentRegistry::Global().Find(typeid(Listener)) == nullptr) {
      ComponentRegistry::Global().Register<Listener>("Listener");
    }
  }
};

TEST_F(ButtonTest, ClicksAndKeysRaiseTheBoundMethodOnlyWhileInteractable) {
  Node& root = Load(R"(<Node anchor="stretch"><Listener/>
    <Graphic id="ok" size="120, 40" color="#808080"><Button onClick="OnClick" fadeDuration="0"/></Graphic>
  </Node>)");
  Node& ok = *root.Find("ok");
  auto& listener = Get<Listener>(root);
  host.Tap(CenterOf(ok));
  EXPECT_EQ(listener.clicks, 1);

  // Keys go to the selected node. Return and space each count as one click, which takes the total
  // from 1 to 3.
  host.Canvases().Events().SetSelected(&ok);
  host.KeyPress(keys::kReturn);
  host.KeyPress(' ');
  host.RunFrames(1);
  EXPECT_EQ(listener.clicks, 3);

  Get<Button>(ok).SetInteractable(false);
  host.Tap(CenterOf(ok));
  EXPECT_EQ(listener.clicks, 3);
  // A group above that switches interaction off stops it too, and the button shows it as disabled.
  Get<Button>(ok).SetInteractable(true);
  // The button's own flag was just set back to true, so the Disabled state below can come only
  // from the group on the root.
  root.AddComponent<CanvasGroup>().SetInteractable(false);
  host.Tap(CenterOf(ok));
  EXPECT_EQ(listener.clicks, 3);
  EXPECT_EQ(Get<Button>(ok).State(), SelectionState::Disabled);
}

TEST_F(ButtonTest, TheTintMultipliesTheGraphicsOwnColourAndFades) {
  Node& root = Load(R"(<Node anchor="stretch">
    <Graphic id="ok" size="120, 40" color="#ff8000"><Button pressedColor="#808080" fadeDuration="0.1"/></Graphic>
  </Node>)");
  Node& ok = *root.Find("ok");
  auto& graphic = Get<Graphic>(ok);
  EXPECT_EQ(graphic.GetColor(), (Color{1, 128 / 255.0F, 0, 1}));
  host.PointerDown(CenterOf(ok));
  // One frame is enough to enter the Pressed state but not to finish the 0.1 second fade towards
  // 128/255, about 0.502, so red is still above 0.6.
  host.RunFrames(1);
  EXPECT_EQ(Get<Button>(ok).State(), SelectionState::Pressed);
  EXPECT_GT(graphic.GetColor().r, 0.6F);  // still fading
  host.Advance(0.2);
  EXPECT_NEAR(graphic.GetColor().r, 128 / 255.0F, 1e-3);
  // Green shows that the tint multiplies: the graphic's own 128/255 times the tint's 128/255 gives
  // about 0.252. A tint that replaced the colour would leave 0.502.
  EXPECT_NEAR(graphic.GetColor().g, (128 / 255.0F) * (128 / 255.0F), 1e-3);
  host.PointerUp(CenterOf(ok));
  host.Advance(0.2);
  EXPECT_NEAR(graphic.GetColor().r, 0.96F, 1e-3);  // highlighted: still under the pointer
}

// The first vertex the canvas draws of a node's graphic.
Vertex Drawn(Node& node) {
  const auto& parts = node.GetComponent<Graphic>()->WorldMesh().parts;
  // EXPECT records the failure without leaving the function, so the return line tests for
  // emptiness again and hands back a default vertex instead of indexing an empty list.
  EXPECT_FALSE(parts.empty() || parts[0].mesh.vertices.empty()) << node.Name();
  return parts.empty() || parts[0].mesh.vertices.empty() ? Vertex{} : parts[0].mesh.vertices[0];
}

TEST_F(ButtonTest, AButtonThatCannotBePressedIsDrawnGreyAndDarkPlateCaptionAndIconAlike) {
  // Four buttons cover the choices: "ok" has a coloured disabled tint, "row" a white one, "own"
  // has no transition but asks for the look, and "never" declines it. Under "ok" the icon sits two
  // levels down inside a plain node, so the look has to reach the whole subtree and not just
  // direct children.
  Node& root = Load(R"(<Node anchor="stretch">
    <Graphic id="ok" size="120, 40" color="#c08040"><Button disabledColor="#9a9088c0" fadeDuration="0"/>
      <Graphic id="caption" size="80, 20" color="#fff4d8"/>
      <Node id="box"><Graphic id="icon" size="20, 20" color="#40c040"/></Node>
    </Graphic>
    <Graphic id="row" pos="0, 100" size="120, 40" color="#c08040"><Button disabledColor="#ffffff" fadeDuration="0"/>
      <Graphic id="text" size="80, 20" color="#fff4d8"/>
    </Graphic>
    <Graphic id="own" pos="0, -100" size="120, 40" color="#c08040"><Button transition="None" disabledLook="Always"/></Graphic>
    <Graphic id="never" pos="200, 0" size="120, 40" color="#c08040"><Button disabledLook="Never" fadeDuration="0"/></Graphic>
  </Node>)");
  Node& ok = *root.Find("ok");
  Node& row = *root.Find("row");
  struct Case {
    const char* path;
    Rgba8 color;
  };
  // The colours as the template gives them, compared before disabling, while disabled and after
  // enabling again.
  const Case cases[] = {{"ok", Rgba8::From(ColorFromBytes(0xc0, 0x80, 0x40))},
                        {"ok/caption", Rgba8::From(ColorFromBytes(0xff, 0xf4, 0xd8))},
                        {"ok/box/icon", Rgba8::From(ColorFromBytes(0x40, 0xc0, 0x40))}};
  for (const Case& c : cases) {
    Vertex v = Drawn(*root.Find(c.path));
    EXPECT_EQ(v.effect.desaturate, 0) << c.path;
    EXPECT_EQ(v.color.r, c.color.r) << c.path;
  }

  Node& own = *root.Find("own");
  Node& never = *root.Find("never");
  // The buttons that tint have a fadeDuration of 0, so a single frame brings all four to their
  // final look.
  for (Node* node : {&ok, &row, &own, &never}) Get<Button>(*node).SetInteractable(false);
  host.RunFrames(1);
  for (const Case& c : cases) {
    Vertex v = Drawn(*root.Find(c.path));
    EXPECT_EQ(v.effect.desaturate, 255) << c.path << " is drawn in colour";
    // The tolerance of 1 allows for rounding when the scaled colour is stored as a byte.
    EXPECT_NEAR(v.color.r, c.color.r * kDisabledLook.brightness, 1) << c.path;
    EXPECT_NEAR(v.color.g, c.color.g * kDisabledLook.brightness, 1) << c.path;
    // The disabled tint "#9a9088c0" ends in c0, yet the drawn alpha stays at 255, so the tint's
    // transparency is not applied either.
    EXPECT_EQ(v.color.a, 255) << c.path << ": the look darkens, it does not fade";
  }
  // The plate keeps its own colour: the look replaces the disabled tint, which would darken it twice.
  EXPECT_EQ(Get<Graphic>(ok).GetColor(), ColorFromBytes(0xc0, 0x80, 0x40));
  // A row whose disabled tint is white is drawn as it was, and so is a button that asks for no look; one
  // that colours its plate itself asks for the look whatever its transition.
  EXPECT_EQ(Drawn(row).effect.desaturate, 0);
  EXPECT_EQ(Drawn(*root.Find("row/text")).color.r, 0xff);
  EXPECT_EQ(Drawn(never).effect.desaturate, 0);
  EXPECT_EQ(Drawn(own).effect.desaturate, 255);

  Get<Button>(ok).SetInteractable(true);
  host.RunFrames(1);
  for (const Case& c : cases) {
    Vertex v = Drawn(*root.Find(c.path));
    EXPECT_EQ(v.effect.desaturate, 0) << c.path;
    EXPECT_EQ(v.color.r, c.color.r) << c.path;
  }
}

TEST_F(ButtonTest, ToggleGroupKeepsOneOnAndRefusesToSwitchTheLastOff) {
  // Only "a" names a handler, so the listener hears nothing about "b". Each toggle's graphic
  // attribute points at a child mark whose active state follows the toggle.
  Node& root = Load(R"(<Node id="top" anchor="stretch"><Listener/>
    <Node id="choices" size="400, 40"><ToggleGroup/>
      <Graphic id="a" size="100, 40" pos="-100, 0"><Toggle group="choices" isOn="true" graphic="markA" onValueChanged="OnToggled"/>
        <Graphic id="markA" size="10, 10"/></Graphic>
      <Graphic id="b" size="100, 40" pos="100, 0"><Toggle group="choices" graphic="markB"/><Graphic id="markB" size="10, 10"/></Graphic>
    </Node>
  </Node>)");
  Node& a = *root.Find("choices/a");
  Node& b = *root.Find("choices/b");
  auto& listener = Get<Listener>(root);
  EXPECT_TRUE(Get<Toggle>(a).IsOn());
  EXPECT_TRUE(a.Find("markA")->ActiveSelf());
  EXPECT_FALSE(b.Find("markB")->ActiveSelf());

  host.Tap(CenterOf(b));
  EXPECT_TRUE(Get<Toggle>(b).IsOn());
  EXPECT_FALSE(Get<Toggle>(a).IsOn());
  EXPECT_FALSE(a.Find("markA")->ActiveSelf());
  EXPECT_TRUE(b.Find("markB")->ActiveSelf());
  // Tapping "b" switched "a" off through the group, which is the single false. Starting with
  // isOn="true" raised no call.
  EXPECT_EQ(listener.values, (std::vector<bool>{false}));

  host.Tap(CenterOf(b));  // the only one on stays on
  EXPECT_TRUE(Get<Toggle>(b).IsOn());
  auto& group = Get<ToggleGroup>(root, "choices");
  // With switching off allowed, the same tap that was refused above now leaves the group with none
  // on.
  group.SetAllowSwitchOff(true);
  host.Tap(CenterOf(b));
  EXPECT_FALSE(group.AnyTogglesOn());

  // Without a group a toggle simply flips, and setting it from code can stay silent.
  Get<Toggle>(a).SetGroup(nullptr);
  host.Tap(CenterOf(a));
  host.Tap(CenterOf(a));
  // "a" was off when it left the group, so two taps add true and then false after the earlier
  // false.
  EXPECT_EQ(listener.values, (std::vector<bool>{false, true, false}));
  // The second argument withholds the notification, so the toggle is set while the record stays at
  // three entries.
  Get<Toggle>(a).SetIsOn(true, false);
  EXPECT_EQ(listener.values.size(), 3U);
}

}  // namespace
}  // namespace orvik::platform::testing
