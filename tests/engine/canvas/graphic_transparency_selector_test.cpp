/*
 * Shows and hides overlay nodes and checks two separate alphas: the one in the image's colour, set
 * from the type or the override, and the render alpha, which the fade moves from 0 to 1. Overlays
 * that set _fastCurrentAnimation can hand over to each other without a fade. That depends on state
 * outside the single selector, so the fixture resets it before each test.
 */
#include "engine/canvas/graphic_transparency_selector.h"

#include <gtest/gtest.h>

#include "engine/extensions/color_extensions.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "platform/canvas/image_graphic.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"

namespace orvik::engine {
namespace {

// Overlays on one manual clock: each Frame() is one frame of the clock and of the routines.
class GraphicTransparencySelectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears what earlier tests left in the class, so that their last hidden overlay can't count
    // as a hand-over here.
    GraphicTransparencySelector::Reset();
    generic::SetRoutineClock(&clock);
    clock.Advance(1);
  }
  // The clock is a member of the fixture, so the global pointer must be cleared before it is
  // destroyed.
  void TearDown() override { generic::SetRoutineClock(nullptr); }

  // An inactive overlay with an image and a selector, its fields set before it wakes.
  platform::Node& Overlay(GraphicType type, float override, bool fast) {
    platform::Node& node = world.ActiveScene().CreateRoot("Overlay");
    node.SetActive(false);
    node.AddComponent<platform::CanvasImage>();
    auto& selector = node.AddComponent<GraphicTransparencySelector>();
    selector.Type = type;
    selector.Override = override;
    selector._fastCurrentAnimation = fast;
    return node;
  }
  static platform::Graphic& Image(platform::Node& node) { return *node.GetComponent<platform::Graphic>(); }
  void Frame(double seconds) {
    // The clock moves first, so that the routines see the new time in this step.
    clock.Advance(seconds);
    world.Routines().Step();
  }

  generic::ManualRoutineClock clock;
  platform::World world;
};

TEST_F(GraphicTransparencySelectorTest, TheColourTakesTheTypesAlphaOrTheOverride) {
  const struct {
    GraphicType type;
    float override;
    float alpha;
  } cases[] = {{GraphicType::Spinner, 0, 0.75F},
               {GraphicType::Dark, 0, 0.85F},
               {GraphicType::Dark, 0.5F, 0.5F},
               {GraphicType::None, 0, 1}};
  // An override of 0 means none: Dark gives 0.85 with 0 and 0.5 with 0.5. None without an override
  // stays opaque.
  for (const auto& c : cases) {
    platform::Node& node = Overlay(c.type, c.override, false);
    node.SetActive(true);
    EXPECT_FLOAT_EQ(Image(node).GetColor().a, c.alpha) << generic::EnumToString(c.type);
  }
}

TEST_F(GraphicTransparencySelectorTest, AShownOverlayFadesInOverAQuarterOfASecond) {
  platform::Node& node = Overlay(GraphicType::Spinner, 0, false);
  node.SetActive(true);
  EXPECT_EQ(Image(node).RenderAlpha(), 0);
  Frame(0.125);
  // Half of the 0.25 seconds has passed, so the fade stands at 0.5, which reaches the renderer
  // converted to linear.
  EXPECT_NEAR(Image(node).RenderAlpha(), ColorConverter::ToLinear(0.5F), 1e-4);
  EXPECT_FLOAT_EQ(Image(node).GetColor().a, 0.75F) << "the two alphas multiply on screen";
  Frame(0.125);
  EXPECT_EQ(Image(node).RenderAlpha(), 1);
}

TEST_F(GraphicTransparencySelectorTest, AHandOverInTheSameFrameSkipsTheFadeAndOneInTheNextDoesNot) {
  platform::Node& first = Overlay(GraphicType::Spinner, 0, true);
  platform::Node& second = Overlay(GraphicType::Dark, 0, true);
  platform::Node& plain = Overlay(GraphicType::Dark, 0, false);
  first.SetActive(true);
  // Long enough to finish the first overlay's own fade.
  Frame(1);
  first.SetActive(false);
  second.SetActive(true);
  plain.SetActive(true);
  // No Frame() lies between hiding the first and showing this one, so it starts fully visible.
  EXPECT_EQ(Image(second).RenderAlpha(), 1);
  EXPECT_EQ(Image(plain).RenderAlpha(), 0) << "not taking part in the hand-over";

  second.SetActive(false);
  // One short frame in between is enough to end the hand-over, so the first overlay starts its
  // fade from 0 again.
  Frame(0.02);
  first.SetActive(true);
  EXPECT_EQ(Image(first).RenderAlpha(), 0);
}

}  // namespace
}  // namespace orvik::engine
