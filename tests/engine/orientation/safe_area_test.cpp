/*
 * Checks how a canvas is scaled and how its panels are kept inside the usable part of the screen.
 * Tests build a canvas node with a stretched panel, set a simulated screen, and read back the
 * panel's offsets or the scale that CanvasSetup passes to the canvas. SafeScreen does its work
 * over several frames, so its test runs the world's starts and updates. The simulated screen is
 * shared state and is reset after each test.
 */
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
  // Anchors from 0 to 1 with zero offsets make the panel fill its parent, so an offset other than
  // zero later comes from the code under test.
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
  // Offsets are in canvas units, here two pixels each. 1000 x 2500 loses 125 units, or 250 pixels,
  // at both ends and becomes 1000 x 2000; 2400 x 1000 loses 200 pixels on both sides and becomes
  // 2000 x 1000. Both end at 2 to 1. The last shape is within the limit, and shows that earlier
  // offsets are taken back.
  for (const Case& c : {Case{{1000, 2500}, {0, 125}, {0, -125}}, Case{{2400, 1000}, {100, 0}, {-100, 0}},
                        Case{{1080, 1920}, {0, 0}, {0, 0}}}) {
    // Setting the screen is enough to update the panel; no call to Handle is needed here.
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
  // The axes now disagree: 1600 / 800 is 2 and 1200 / 400 is 3. Expand takes the smaller factor,
  // Shrink below the larger.
  setup.referenceResolution = {800, 400};
  setup.Handle();
  EXPECT_FLOAT_EQ(setup.AppliedScaleFactor(), 2);
  setup.screenMatchMode = CanvasSetup::ScreenMatchMode::Shrink;
  setup.Handle();
  EXPECT_FLOAT_EQ(setup.AppliedScaleFactor(), 3);
  setup.uiScaleMode = CanvasSetup::ScaleMode::ConstantPhysicalSize;
  setup.physicalUnit = CanvasSetup::Unit::Inches;
  setup.Handle();  // no density reported: the fallback 96
  // One unit is an inch, so the scale equals the dots per inch.
  EXPECT_FLOAT_EQ(setup.AppliedScaleFactor(), 96);
  EXPECT_FLOAT_EQ(setup.AppliedReferencePixelsPerUnit(), 100.0f / 96);
  // Disabling hands the canvas back: the factor returns to 1, and an override of 0 means there is
  // none.
  setup.SetEnabled(false);
  EXPECT_EQ(setup.AppliedScaleFactor(), 1);
  EXPECT_EQ(node.GetComponent<platform::Canvas>()->ScaleOverride(), 0);
}

// The wide layout's canvas is scaled by the landscape reference height, so its 752-unit side panel is
// 752 pixels on a 1130-high wide screen, whatever the reference resolution says; portrait keeps it.
TEST_F(SafeAreaTest, TheWideLayoutScalesByTheLandscapeReferenceHeight) {
  platform::Node& node = Canvas();
  auto& setup = node.AddComponent<CanvasSetup>();
  setup.uiScaleMode = CanvasSetup::ScaleMode::ScaleWithScreenSize;
  setup.referenceResolution = {1280, 720};
  setup.matchWidthOrHeight = 1;
  setup.landscapeReferenceHeight = true;
  setup.landscapeLeastTextSize = 19;
  setup.landscapeLeastRunningTextSize = 20.5F;
  struct Case {
    glm::vec2 screen;
    float scale;
  };
  // The first two are scaled against 1130. 1024 x 768 has a ratio of 1.33, so its reference is
  // 1280 and the scale 0.6. The upright screen matches its height against the 720 of
  // referenceResolution, about 1.78.
  for (const Case& c : {Case{{2000, 1130}, 1}, Case{{1280, 720}, 720.0f / 1130},
                        Case{{1024, 768}, 768.0f / 1280}, Case{{720, 1280}, 1280.0f / 720}}) {
    // The layout is chosen in Setup and not by screen::Set, so both are needed for every case.
    OR::Setup(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y), "");
    screen::Set(c.screen);
    setup.Handle();
    EXPECT_FLOAT_EQ(setup.AppliedScaleFactor(), c.scale) << c.screen.x << " by " << c.screen.y;
    // The first, a scale of 1, reaches the canvas too, which would otherwise follow its own scaler.
    EXPECT_FLOAT_EQ(node.GetComponent<platform::Canvas>()->ScaleOverride(), c.scale) << c.screen.x;
    // Only the wide layout lifts small type.
    const bool wide = c.screen.x > c.screen.y;
    EXPECT_FLOAT_EQ(node.GetComponent<platform::Canvas>()->LeastTextSize(), wide ? 19 : 0) << c.screen.x;
    EXPECT_FLOAT_EQ(node.GetComponent<platform::Canvas>()->LeastRunningTextSize(), wide ? 20.5F : 0)
        << c.screen.x;
  }
  OR::Setup(2000, 1130, "");
  // This copy sits on no node; CopySettings carries over the settings alone.
  CanvasSetup copy;
  copy.CopySettings(setup);
  EXPECT_TRUE(copy.landscapeReferenceHeight) << "the views' canvases copy the root's setup";
  EXPECT_FLOAT_EQ(copy.landscapeLeastTextSize, 19);
  EXPECT_FLOAT_EQ(copy.landscapeLeastRunningTextSize, 20.5F);
}

TEST_F(SafeAreaTest, APortraitPanelKeepsClearOfTheNotchAndTheBar) {
  OR::Setup(1080, 2400, "");
  // The safe part starts 80 pixels above the bottom and ends at 80 + 2220 = 2300, which leaves 100
  // at the top. The canvas scale of 2 below turns these into offsets of 40 and -50.
  screen::Set({1080, 2400}, platform::Rect{0, 80, 1080, 2220});
  platform::Node& node = Canvas();
  platform::RectTransform& panel = Panel(node);
  panel.SetSize({1080, 2400});
  node.SetLocalScale({2, 2, 1});
  auto& safe = panel.OwnerNode().AddComponent<SafeScreen>();
  world.RunStarts();
  platform::FrameTime frame;
  // Gives SafeScreen up to three frames and stops as soon as it reports that it has settled.
  for (frame.frame = 1; frame.frame < 4 && !safe.Updated; ++frame.frame) world.RunUpdate(frame);
  ASSERT_TRUE(safe.Updated);
  EXPECT_FLOAT_EQ(panel.OffsetMax().y, -50);
  EXPECT_FLOAT_EQ(panel.OffsetMin().y, 40);

  // The whole screen safe: nothing to pull in.
  screen::Set({1080, 2400});
  // Read after the new screen is set and before the dispatch, so the comparison covers what the
  // dispatch and the frames after it do.
  glm::vec2 min = panel.OffsetMin();
  CanvasSetup::OnUpdated().Dispatch();
  for (++frame.frame; frame.frame < 8; ++frame.frame) world.RunUpdate(frame);
  EXPECT_TRUE(safe.Updated);
  EXPECT_EQ(panel.OffsetMin(), min);
}

}  // namespace
}  // namespace orvik::engine
