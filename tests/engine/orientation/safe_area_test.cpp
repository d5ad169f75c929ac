#include <gtest/gtest.h>

#include "engine/orientation/canvas_setup.h"
#include "engine/orientation/orientation.h"
#include "engine/orientation/safe_screen.h"
#include "engine/orientation/screen.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"

namespace orvik::engine {
namespace {

class SafeAreaTest : public ::testing::Test {
 protected:
  void TearDown() override { screen::Reset(); }

  platform::Node& Canvas() {
    platform::Node& node = world.ActiveScene().CreateRoot("canvas");
    platform::RectTransform::Of(node);
    node.AddComponent<platform::Canvas>();
    return node;
  }
  platform::RectTransform& Panel(platform::Node& parent) {
    platform::Node& child = parent.AddChild("panel");
    platform::RectTransform& rect = platform::RectTransform::Of(child);
    rect.SetAnchors(glm::vec2(0), glm::vec2(1));
    rect.SetOffsets(glm::vec2(0), glm::vec2(0));
    return rect;
  }

  platform::World world;
};

TEST_F(SafeAreaTest, ScreenShapesOutsideTheLimitsAreShortenedOrBarred) {
  platform::Node& node = Canvas();
  platform::RectTransform& panel = Panel(node);
  auto& setup = node.AddComponent<CanvasSetup>();
  setup.LimitScreenRatio = true;
  setup.scaleFactor = 2;
  struct Case {
    glm::vec2 screen, min, max;
  };
  for (const Case& c : {Case{{1000, 2500}, {0, 125}, {0, -125}}, Case{{2400, 1000}, {100, 0}, {-100, 0}},
                        Case{{1080, 1920}, {0, 0}, {0, 0}}}) {
    screen::Set(c.screen);
    EXPECT_EQ(panel.OffsetMin(), c.min) << c.screen.x;
    EXPECT_EQ(panel.OffsetMax(), c.max) << c.screen.x;
  }
  EXPECT_EQ(node.GetComponent<platform::Canvas>()->ScaleOverride(), 2);
}

TEST_F(SafeAreaTest, ScaleRules) {
  platform::Node& node = Canvas();
  auto& setup = node.AddComponent<CanvasSetup>();
  screen::Set({1600, 1200}, std::nullopt, 0);
  setup.uiScaleMode = CanvasSetup::ScaleMode::ScaleWithScreenSize;
  setup.matchWidthOrHeight = 0.5f;
  setup.Handle();
  EXPECT_FLOAT_EQ(setup.AppliedScaleFactor(), 2);
  setup.screenMatchMode = CanvasSetup::ScreenMatchMode::Expand;
  setup.referenceResolution = {800, 400};
  setup.Handle();
  EXPECT_FLOAT_EQ(setup.AppliedScaleFactor(), 2);
  setup.screenMatchMode = CanvasSetup::ScreenMatchMode::Shrink;
  setup.Handle();
  EXPECT_FLOAT_EQ(setup.AppliedScaleFactor(), 3);
  setup.uiScaleMode = CanvasSetup::ScaleMode::ConstantPhysicalSize;
  setup.physicalUnit = CanvasSetup::Unit::Inches;
  setup.Handle();  // no density reported: the fallback 96
  EXPECT_FLOAT_EQ(setup.AppliedScaleFactor(), 96);
  EXPECT_FLOAT_EQ(setup.AppliedReferencePixelsPerUnit(), 100.0f / 96);
  setup.SetEnabled(false);
  EXPECT_EQ(setup.AppliedScaleFactor(), 1);
  EXPECT_EQ(node.GetComponent<platform::Canvas>()->ScaleOverride(), 0);
}

TEST_F(SafeAreaTest, APortraitPanelKeepsClearOfTheNotchAndTheBar) {
  OR::Setup(1080, 2400, "");
  screen::Set({1080, 2400}, platform::Rect{0, 80, 1080, 2220});
  platform::Node& node = Canvas();
  platform::RectTransform& panel = Panel(node);
  panel.SetSize({1080, 2400});
  node.SetLocalScale({2, 2, 1});
  auto& safe = panel.OwnerNode().AddComponent<SafeScreen>();
  world.RunStarts();
  platform::FrameTime frame;
  for (frame.frame = 1; frame.frame < 4 && !safe.Updated; ++frame.frame) world.RunUpdate(frame);
  ASSERT_TRUE(safe.Updated);
  EXPECT_FLOAT_EQ(panel.OffsetMax().y, -50);
  EXPECT_FLOAT_EQ(panel.OffsetMin().y, 40);

  // The whole screen safe: nothing to pull in.
  screen::Set({1080, 2400});
  glm::vec2 min = panel.OffsetMin();
  CanvasSetup::OnUpdated().Dispatch();
  for (++frame.frame; frame.frame < 8; ++frame.frame) world.RunUpdate(frame);
  EXPECT_TRUE(safe.Updated);
  EXPECT_EQ(panel.OffsetMin(), min);
}

}  // namespace
}  // namespace orvik::engine
