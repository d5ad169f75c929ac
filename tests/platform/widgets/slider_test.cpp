#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/canvas/graphic.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scrollbar.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/widget_fixture.h"

namespace orvik::platform::testing {
namespace {

class SliderTest : public WidgetTest {};

// A 400-wide track at the screen's centre (x from 440 to 840) with a fill and a handle.
constexpr const char* kSlider = R"(<Node anchor="stretch">
  <Graphic id="slider" size="400, 30"><Slider fill="fill" handle="handle" minValue="10" maxValue="20" value="12"/>
    <Graphic id="fill" anchor="stretch"/>
    <Node id="area" anchor="stretch"><Graphic id="handle" size="20, 30"/></Node>
  </Graphic>
</Node>)";

TEST_F(SliderTest, PressingAndDraggingSetTheValueAndMoveFillAndHandle) {
  Node& root = Load(kSlider);
  auto& slider = Get<Slider>(root, "slider");
  std::vector<float> seen;
  slider.onValueChanged.Listeners.Subscribe(
      generic::Handler<float>::Closure([&](float v) { seen.push_back(v); }));
  EXPECT_FLOAT_EQ(R(*root.Find("slider/fill")).AnchorMax().x, 0.2F);

  host.PointerDown({740, 360});  // three quarters along: no drag threshold for sliders
  host.RunFrames(1);
  EXPECT_FLOAT_EQ(slider.Value(), 17.5F);
  host.PointerMove({1000, 360});  // beyond the end: clamped
  host.RunFrames(1);
  EXPECT_FLOAT_EQ(slider.Value(), 20);
  host.PointerUp({1000, 360});
  host.RunFrames(1);
  EXPECT_EQ(seen, (std::vector<float>{17.5F, 20}));
  EXPECT_FLOAT_EQ(R(*root.Find("slider/fill")).AnchorMax().x, 1);
  EXPECT_FLOAT_EQ(R(*root.Find("slider/area/handle")).AnchorMin().x, 1);

  slider.SetWholeNumbers(true);
  slider.SetValue(13.4F);
  EXPECT_FLOAT_EQ(slider.Value(), 13);
  host.Canvases().Events().SetSelected(root.Find("slider"));
  host.KeyPress(keys::kRight);
  host.RunFrames(1);
  EXPECT_FLOAT_EQ(slider.Value(), 14);
  slider.SetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(slider.Value(), 10);
}

TEST_F(SliderTest, ReversedAndVerticalDirectionsCountFromTheirOwnEnd) {
  struct Case {
    SlideDirection direction;
    glm::vec2 press;
    float expected;
  };
  // The slider is 400 by 400 here, from (440, 160) to (840, 560).
  for (const Case& c : {Case{SlideDirection::RightToLeft, {540, 360}, 0.75F},
                        Case{SlideDirection::BottomToTop, {640, 260}, 0.25F},
                        Case{SlideDirection::TopToBottom, {640, 260}, 0.75F}}) {
    Node& root =
        Load(std::string(R"(<Node anchor="stretch"><Graphic id="s" size="400, 400"><Slider direction=")") +
             std::string(generic::EnumName(c.direction)) + R"("/></Graphic></Node>)");
    host.PointerDown(c.press);
    host.PointerUp(c.press);
    host.RunFrames(1);
    EXPECT_NEAR(Get<Slider>(root, "s").NormalizedValue(), c.expected, 1e-4) << generic::EnumName(c.direction);
    root.DestroyNow();
  }
}

// The first vertex the canvas draws of a node's graphic.
Vertex Drawn(Node& node) {
  const auto& parts = node.GetComponent<Graphic>()->WorldMesh().parts;
  EXPECT_FALSE(parts.empty() || parts[0].mesh.vertices.empty()) << node.Name();
  return parts.empty() || parts[0].mesh.vertices.empty() ? Vertex{} : parts[0].mesh.vertices[0];
}

// A gauge, a bar nobody drags, is drawn in its own colours, its track and fill with no disabled tint and
// not grey, where a slider with a handle that cannot be dragged is drawn as a control out of action, and
// a gauge on a button that cannot be pressed is greyed with the button's plate.
TEST_F(SliderTest, AGaugeKeepsItsColoursWhereASliderThatCannotBeDraggedIsGreyed) {
  Node& root = Load(R"(<Node anchor="stretch">
    <Graphic id="gauge" pos="0, 200" size="300, 30" color="#403020"><Slider fill="gaugeFill" interactable="false" value="0.4"/>
      <Graphic id="gaugeFill" anchor="stretch" color="#e0a020"/>
    </Graphic>
    <Graphic id="slider" size="300, 30" color="#403020"><Slider fill="sliderFill" handle="knob" fadeDuration="0" value="0.4"/>
      <Graphic id="sliderFill" anchor="stretch" color="#e0a020"/>
      <Node id="area" anchor="stretch"><Graphic id="knob" size="20, 30" color="#ffffff"/></Node>
    </Graphic>
    <Graphic id="button" pos="0, -200" size="300, 60" color="#406080"><Button fadeDuration="0"/>
      <Graphic id="bar" size="200, 20" color="#403020"><Slider fill="barFill" interactable="false" value="1"/>
        <Graphic id="barFill" anchor="stretch" color="#e0a020"/>
      </Graphic>
    </Graphic>
  </Node>)");
  Get<Slider>(root, "slider").SetInteractable(false);
  host.RunFrames(2);
  EXPECT_TRUE(Get<Slider>(root, "gauge").IsGauge());
  EXPECT_FALSE(Get<Slider>(root, "slider").IsGauge());
  struct Case {
    const char* path;
    std::uint8_t desaturate, red;
  };
  const auto dark = static_cast<std::uint8_t>(std::lround(0xe0 * kDisabledLook.brightness));
  for (const Case& c : {Case{"gauge", 0, 0x40}, Case{"gauge/gaugeFill", 0, 0xe0},
                        Case{"slider/sliderFill", 255, dark}, Case{"button/bar/barFill", 0, 0xe0}}) {
    Vertex v = Drawn(*root.Find(c.path));
    EXPECT_EQ(v.effect.desaturate, c.desaturate) << c.path;
    EXPECT_NEAR(v.color.r, c.red, 1) << c.path;
    EXPECT_EQ(v.color.a, 255) << c.path << " is faded by a disabled tint";
  }
  Get<Button>(root, "button").SetInteractable(false);
  host.RunFrames(1);
  EXPECT_EQ(Drawn(*root.Find("button/bar/barFill")).effect.desaturate, 255) << "the gauge on a greyed button";
  // A bar that the player presses along, with no handle, is a control while it can be pressed.
  Get<Slider>(root, "gauge").SetInteractable(true);
  EXPECT_FALSE(Get<Slider>(root, "gauge").IsGauge());
}

TEST_F(SliderTest, ScrollbarHandleFollowsValueAndSizeAndDragsKeepTheirGrip) {
  Node& root = Load(R"(<Node anchor="stretch">
    <Graphic id="bar" size="30, 400"><Scrollbar handle="handle" handleSize="0.25" value="0" numberOfSteps="0"/>
      <Graphic id="handle"/>
    </Graphic>
  </Node>)");
  auto& bar = Get<Scrollbar>(root, "bar");
  auto& handle = R(*root.Find("bar/handle"));
  EXPECT_FLOAT_EQ(handle.AnchorMin().y, 0);
  EXPECT_FLOAT_EQ(handle.AnchorMax().y, 0.25F);
  // The track runs from y = 160 to 560; the handle covers 160 to 260. Grab it 50 units in.
  host.PointerDown({640, 210});
  host.PointerMove({640, 360});
  host.RunFrames(1);
  EXPECT_NEAR(bar.Value(), (150.0F / 400) / 0.75F, 1e-4);
  host.PointerUp({640, 360});
  host.RunFrames(1);
  bar.SetValue(0);
  host.Tap({640, 540});  // on the track above the handle: a page up
  EXPECT_NEAR(bar.Value(), 0.25F / 0.75F, 1e-4);
  bar.SetNumberOfSteps(3);
  EXPECT_FLOAT_EQ(bar.Value(), 0.5F);
}

}  // namespace
}  // namespace orvik::platform::testing
