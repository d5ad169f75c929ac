/*
 * Checks where rectangles land, by setting anchors, pivot, offset and size delta on boxes under
 * the fixture's canvas and comparing their bounds with figures worked out by hand. The tests share
 * the fixture's host, canvas, root and template library, and those that depend on the screen's
 * size run a frame before they measure. Sizes are in canvas units while world bounds are in screen
 * pixels; the two agree until a scaler changes the canvas's scale. The y axis points up, so the
 * top of the 720 high screen is at y 720.
 */
#include <gtest/gtest.h>

#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_fixture.h"

namespace orvik::platform::testing {
namespace {

using RectTransformTest = CanvasTest;

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
  host.RunFrames(1);
  ASSERT_EQ(root->Size(), glm::vec2(1280, 720));
  struct Case {
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect world;  // in screen pixels
  };
  // Second case: the anchor is the parent's top left corner at (0, 720) and the pivot is the box's
  // own top left, so the offset (10, -20) puts that corner at (10, 700) and the bottom at 700 - 50
  // = 650. Third case: the anchors span the whole parent, so the size delta is added to 1280 by
  // 720 and gives 1260 by 680, centred with 10 and 20 left over at the sides.
  const Case cases[] = {
      {{0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
      {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {10, 650, 100, 50}},
      {{0, 0}, {1, 1}, {0.5F, 0.5F}, {0, 0}, {-20, -40}, {10, 20, 1260, 680}},
      {{0, 1}, {1, 1}, {0.5F, 1}, {0, 0}, {0, 80}, {0, 640, 1280, 80}},
      {{1, 0}, {1, 0}, {1, 0}, {-5, 5}, {30, 30}, {1245, 5, 30, 30}},
  };
  for (const Case& c : cases) {
    Node& node = Box(canvas->OwnerNode(), "box", {0, 0});
    RectTransform& r = R(node);
    r.SetPivot(c.pivot);
    r.SetAnchors(c.anchorMin, c.anchorMax);
    r.SetAnchoredPosition(c.position);
    r.SetSizeDelta(c.sizeDelta);
    Rect got = r.WorldBounds();
    EXPECT_NEAR(got.x, c.world.x, 1e-3) << c.world.x;
    EXPECT_NEAR(got.y, c.world.y, 1e-3) << c.world.x;
    EXPECT_NEAR(got.width, c.world.width, 1e-3) << c.world.x;
    EXPECT_NEAR(got.height, c.world.height, 1e-3) << c.world.x;
    // Destroyed at once, so the next case starts with a new box and none of this one's settings.
    node.DestroyNow();
  }
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsSizeAndTellTheirComponents) {
  host.RunFrames(1);
  Node& panel = Box(canvas->OwnerNode(), "panel", {400, 200});
  Node& fill = panel.AddChild("fill");
  R(fill).SetAnchors({0, 0}, {1, 1});
  R(fill).SetSizeDelta({-20, -20});
  struct Probe : Component {
    int changes = 0;
    void OnRectChanged() override { ++changes; }
  };
  // The frame runs before the probe is added, so its count starts after the first layout and holds
  // just the changes made below.
  host.RunFrames(1);
  auto& probe = fill.AddComponent<Probe>();
  R(panel).SetSizeDelta({600, 300});
  // Read with no frame in between: a new parent size must reach the child at once, here 600 - 20
  // by 300 - 20.
  EXPECT_EQ(R(fill).Size(), glm::vec2(580, 280));
  EXPECT_EQ(probe.changes, 1);
  // A parent's move keeps the child's own rectangle.
  R(panel).SetAnchoredPosition({50, 0});
  EXPECT_EQ(probe.changes, 1);
  // The panel is 600 wide around the middle of the screen, so its left edge is at 640 - 300, then
  // moved by 50; the fill's size delta of -20 leaves 10 on each side.
  EXPECT_NEAR(R(fill).WorldBounds().x, 640 - 300 + 50 + 10, 1e-3);
}

TEST_F(RectTransformTest, InsetAndSizeFromAnEdgeAndSizeWithAnchorsKeepTheOtherAxis) {
  host.RunFrames(1);
  Node& node = Box(canvas->OwnerNode(), "box", {100, 100});
  R(node).SetInsetAndSizeFromParentEdge(RectEdge::Top, 30, 60);
  // Sets the horizontal axis after the vertical one; the checks below fail if this call disturbs
  // the top inset of 30 or the height of 60.
  R(node).SetInsetAndSizeFromParentEdge(RectEdge::Left, 20, 200);
  Rect world = R(node).WorldBounds();
  EXPECT_NEAR(world.x, 20, 1e-3);
  EXPECT_NEAR(world.Top(), 720 - 30, 1e-3);
  EXPECT_EQ(R(node).Size(), glm::vec2(200, 60));
  R(node).SetAnchors({0, 0}, {1, 1});
  // The anchors now stretch over the parent's 1280, so a width of 100 can't simply be stored as
  // the size delta; it takes a delta of 100 - 1280 = -1180.
  R(node).SetSizeWithCurrentAnchors(RectAxis::Horizontal, 100);
  EXPECT_NEAR(R(node).Size().x, 100, 1e-3);
}

TEST_F(RectTransformTest, ScalerMatchesTheShorterSideAndTurnsWithTheScreen) {
  auto& scaler = canvas->OwnerNode().AddComponent<CanvasScaler>();
  struct Case {
    glm::vec2 screen;
    float scale;
  };
  // The expected scale is the shorter side divided by 720, whichever way the screen is turned:
  // 2400x1080 and 1080x2340 both give 1080 / 720 = 1.5, and the longer side has no say.
  for (Case c : {Case{{1280, 720}, 1}, Case{{1920, 1080}, 1.5F}, Case{{2400, 1080}, 1.5F},
                 Case{{720, 1280}, 1}, Case{{1080, 2340}, 1.5F}}) {
    EXPECT_NEAR(scaler.ScaleFor(c.screen), c.scale, 1e-4) << c.screen.x << "x" << c.screen.y;
  }
  host.SetScreenSize({1920, 1080});
  host.RunFrames(1);
  EXPECT_NEAR(canvas->ScaleFactor(), 1.5F, 1e-4);
  EXPECT_NEAR(root->Size().x, 1280, 1e-3);
  Node& node = Box(canvas->OwnerNode(), "box", {100, 100});
  // The root keeps 1920 / 1.5 = 1280 units, and a box of 100 units covers 100 * 1.5 = 150 pixels.
  EXPECT_NEAR(R(node).WorldBounds().width, 150, 1e-3);
}

TEST_F(RectTransformTest, TemplatesWriteRectangleFieldsOnAnyElement) {
  Node& made = Load(R"(<Node anchor="stretch" inset="10, 20, 30, 40">
    <Graphic id="bar" anchor="top-stretch" height="50" pos="0, -5"/>
  </Node>)");
  // The first two insets are taken from the width, 10 + 20, and the last two from the height, 30 +
  // 40. The third is the top one, which the bar's top edge below relies on.
  EXPECT_EQ(R(made).Size(), glm::vec2(1280 - 30, 720 - 70));
  Node& bar = *made.Find("bar");
  EXPECT_EQ(R(bar).Size(), glm::vec2(1250, 50));
  EXPECT_NEAR(R(bar).WorldBounds().Top(), 720 - 30 - 5, 1e-3);
  // Adding the source doesn't throw; the unknown anchor name is reported when the template is
  // asked for.
  library.AddSource("bad", R"(<Node anchor="upwards"/>)");
  EXPECT_THROW(library.Get("bad"), TemplateError);
}

TEST_F(RectTransformTest, MarginsShrinkOnlyTheSidesThatStretchAndKeepTheSizeAndPlaceGivenAlongTheOthers) {
  // Margins written after a height: the height stays along the side that does not stretch, and a top
  // margin there moves the bar down from the top. Without a margin on that side its place stays too.
  Node& made = Load(R"(<Node anchor="stretch">
    <Graphic id="title" anchor="top-stretch" height="56" inset="140, 140, 20, 0"/>
    <Graphic id="raised" anchor="top-stretch" height="48" pos="0, -18" inset="80, 80, 0, 0"/>
    <Graphic id="line" anchor="bottom-stretch" height="4" inset="20, 20, 0, 0"/>
    <Graphic id="before" anchor="top-stretch" inset="10, 10, 30, 0" height="40"/>
  </Node>)");
  struct Case {
    const char* id;
    glm::vec2 size;
    float top;
  };
  // The title is 1280 - 140 - 140 = 1000 wide and its top margin of 20 puts its top at 700. The
  // raised bar has a top margin of 0, so its own offset of -18 still counts. The line sits on the
  // bottom edge, so its top equals its height of 4. The last one writes its margins before its
  // height and must come out by the same rules.
  for (Case c : {Case{"title", {1000, 56}, 720 - 20}, Case{"raised", {1120, 48}, 720 - 18},
                 Case{"line", {1240, 4}, 4}, Case{"before", {1260, 40}, 720 - 30}}) {
    Node& node = *made.Find(c.id);
    EXPECT_EQ(R(node).Size(), c.size) << c.id;
    EXPECT_NEAR(R(node).WorldBounds().Top(), c.top, 1e-3) << c.id;
  }
}

}  // namespace
}  // namespace orvik::platform::testing
