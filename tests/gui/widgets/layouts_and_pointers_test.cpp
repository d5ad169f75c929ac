/*
 * Exercises layout components and pointer handlers by loading small node trees and reading back
 * rectangles, scroll positions and raised events. Layout results are read after a host frame or a
 * forced rebuild, or directly after a change where the component has to react at once. Pointer
 * tests steer a simulated pointer through the host and run frames so that the events arrive and
 * time passes. The middle of the screen is at 640, 360, which the expected positions build on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/talents/ui_grid.h"
#include "gui/widgets/gui_components.h"
#include "gui/widgets/layout_components.h"
#include "gui/widgets/pointer_components.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/widgets/scroll_rect.h"
#include "platform/widgets/widget_fixture.h"

namespace orvik::gui {
namespace {

class LayoutsTest : public platform::testing::WidgetTest {
 protected:
  LayoutsTest() { InstallGuiComponents(); }
  // The path has to name an existing node, as the result is dereferenced.
  platform::RectTransform& R(platform::Node& root, const std::string& path) {
    return platform::RectTransform::Of(*root.Find(path));
  }
};

TEST_F(LayoutsTest, AGridSnapsActiveChildCentresToTheNearestPointHalvesToEven) {
  platform::Node& root = Load(R"(<Node anchor="center" size="1000, 1000">
      <UIGrid size="80, 60" step="100, 100"/>
      <Node id="a" pos="149, 0" size="10, 10"/><Node id="b" pos="150, 0" size="10, 10"/>
      <Node id="c" pos="250, 51" size="10, 10"/><Node id="d" pos="-150, -250" size="10, 10"/>
      <Node id="e" pos="333, 0" size="10, 10" active="false"/>
      <Node id="f" pos="333, 0" size="10, 10"><LayoutElement ignoreLayout="true"/></Node>
      <Node id="g" pos="333, 0" size="10, 10"><LayoutElement ignoreLayout="true"/><LayoutElement/></Node>
    </Node>)");
  host.RunFrames(1);
  // Positions are divided by the step of 100 and rounded, with halves going to the even number:
  // 1.49 gives 1, 1.5 gives 2, 2.5 gives 2 and -2.5 gives -2. The centres therefore land on 100,
  // 200, 200 and -200.
  struct Case {
    std::string id;
    glm::vec2 at, size;
  };
  // The inactive e and the ignored f keep both position and size. In g a second LayoutElement does
  // not ask to be ignored, and that is enough to bring the node back into the grid, where 333
  // snaps to 300.
  for (const Case& c :
       {Case{"a", {100, 0}, {80, 60}}, Case{"b", {200, 0}, {80, 60}}, Case{"c", {200, 100}, {80, 60}},
        Case{"d", {-200, -200}, {80, 60}}, Case{"e", {333, 0}, {10, 10}}, Case{"f", {333, 0}, {10, 10}},
        Case{"g", {300, 0}, {80, 60}}}) {
    EXPECT_EQ(R(root, c.id).AnchoredPosition(), c.at) << c.id;
    EXPECT_EQ(R(root, c.id).SizeDelta(), c.size) << c.id;
  }
  // A step below one unit leaves that axis alone.
  Get<UIGrid>(root)._step = {0.5F, 100};
  R(root, "a").SetAnchoredPosition({149, 149});
  platform::LayoutRebuilder::ForceRebuildImmediate(platform::RectTransform::Of(root));
  EXPECT_EQ(R(root, "a").AnchoredPosition(), glm::vec2(149, 100));
}

TEST_F(LayoutsTest, TheTwoSidedRowCentresTheBoundaryBetweenItsChildren) {
  platform::Node& root = Load(R"(<Node anchor="stretch">
      <Node id="row" anchor="center" size="10, 50">
        <CenteredTwoSidedHorizontalLayoutGroup pad="10, 10, 0, 0"/>
        <Node id="l" preferredWidth="100" preferredHeight="40"/><Node id="r" preferredWidth="300" preferredHeight="30"/>
      </Node>
      <Node id="three" anchor="center" size="10, 50">
        <CenteredTwoSidedHorizontalLayoutGroup/>
        <Node id="x" size="7, 7" preferredWidth="100"/><Node size="7, 7" preferredWidth="100"/><Node size="7, 7"/>
      </Node>
    </Node>)");
  host.RunFrames(1);
  platform::RectTransform& row = R(root, "row");
  // The width is the padding plus both preferred widths, 10 + 100 + 300 + 10 = 420. The pivot sits
  // where the left child ends, at 10 + 100 = 110, so the anchor at the screen's centre holds that
  // boundary in place.
  EXPECT_FLOAT_EQ(row.Size().x, 420);
  EXPECT_FLOAT_EQ(row.Pivot().x, 110.0F / 420);
  EXPECT_EQ(R(root, "row/l").Size(), glm::vec2(100, 40));
  // The boundary is at the middle of the screen.
  EXPECT_FLOAT_EQ(R(root, "row/r").WorldBounds().Min().x, 640);
  // With three children there is no single boundary to centre, and the group leaves their sizes as
  // they were.
  EXPECT_EQ(R(root, "three/x").SizeDelta(), glm::vec2(7, 7));
}

TEST_F(LayoutsTest, LinkedAndLimitedSizes) {
  platform::Node& root = Load(R"(<Node anchor="stretch">
      <Node id="parent" anchor="center" size="800, 600"/>
      <Node id="link" anchor="center" size="500, 70"/>
      <Row id="col" anchor="center" size="900, 600" controlWidth="true" controlHeight="true" expandHeight="false">
        <Node id="linked" size="10, 10"><LinkedLayoutElement _link="link" _parent="parent" _deltas="0.5, 0" _margins="-20, 0"/></Node>
      </Row>
      <Node id="fit" anchor="center" size="10, 10" preferredWidth="500">
        <LimitedContentSizeFitter horizontal="Preferred" _maxWidth="300"/>
      </Node>
      <Node id="capped" anchor="center" size="10, 10">
        <MinMaxLayoutElement link="link" minWidth="100" maxWidth="450" minHeight="10" maxHeight="50"/>
      </Node>
      <Node id="minimum" anchor="center" size="10, 10" preferredWidth="120"><PrefferedToMinSize _width="true"/></Node>
    </Node>)");
  host.RunFrames(1);
  // The width is the smaller of the link's 500 and the share of the parent, 800 * 0.5 - 20 = 380.
  // The zero delta for the height sets no limit, so the link's 70 goes through.
  EXPECT_FLOAT_EQ(R(root, "col/linked").Size().x, 380);
  EXPECT_FLOAT_EQ(R(root, "col/linked").Size().y, 70);
  // The content prefers 500 and is cut to the maximum of 300.
  EXPECT_FLOAT_EQ(R(root, "fit").Size().x, 300);
  auto& capped = Get<MinMaxLayoutElement>(root, "capped");
  // The link's 500 by 70 is clamped to the maxima of 450 and 50.
  EXPECT_FLOAT_EQ(capped.PreferredWidth(), 450);
  EXPECT_FLOAT_EQ(capped.PreferredHeight(), 50);
  // The preferred width of 120 becomes the minimum, so a layout short of space may not squeeze the
  // node below it.
  EXPECT_FLOAT_EQ(platform::layout::SizesOf(R(root, "minimum"), platform::RectAxis::Horizontal).min, 120);

  // The link's new size reaches the element's parent layout at once.
  R(root, "link").SetSizeDelta({200, 90});
  // 200 is below the limit of 380, so the link decides the width now. No host frame runs between
  // the change and this check.
  EXPECT_FLOAT_EQ(R(root, "col/linked").Size().x, 200);

  // Align mode lets content past the maximum keep its width and takes the configured anchoring.
  auto& fitter = Get<LimitedContentSizeFitter>(root, "fit");
  fitter._alignMode = true;
  fitter._pivot = {0, 0.5F};
  platform::LayoutRebuilder::ForceRebuildImmediate(R(root, "fit"));
  EXPECT_FLOAT_EQ(R(root, "fit").Size().x, 500);
  EXPECT_FLOAT_EQ(R(root, "fit").Pivot().x, 0.5F);  // not over before this pass
  // The first pass took the width over 300 but still used the old pivot. The second pass finds the
  // content already over and applies the configured one, so callers need two passes to see the
  // final anchoring.
  platform::LayoutRebuilder::ForceRebuildImmediate(R(root, "fit"));
  EXPECT_FLOAT_EQ(R(root, "fit").Pivot().x, 0);
}

TEST_F(LayoutsTest, AutoDisableLayoutsRunsTheLayoutsForThreeFramesAfterEachEnable) {
  platform::Node& root = Load(R"(<Node anchor="center" size="300, 300">
      <AutoDisableLayouts _layoutGroups="col" _sizeFitters="col"/>
      <Column id="col" anchor="top" size="100, 10"><SizeFitter vertical="Preferred"/></Column>
    </Node>)");
  auto& column = Get<platform::ColumnLayout>(root, "col");
  // The layouts are still on after the first frame and have been switched off by the fourth, both
  // the group and the size fitter.
  host.RunFrames(1);
  EXPECT_TRUE(column.Enabled());
  host.RunFrames(3);
  EXPECT_FALSE(column.Enabled());
  EXPECT_FALSE(Get<platform::SizeFitter>(root, "col").Enabled());
  // Enabling the node again switches the layouts back on at once and starts the countdown afresh.
  root.SetActive(false);
  root.SetActive(true);
  EXPECT_TRUE(column.Enabled());
  host.RunFrames(4);
  EXPECT_FALSE(column.Enabled());
}

TEST_F(LayoutsTest, PagesOfAHorizontalScrollView) {
  using H = ScrollRectHelperComponent;
  // Five pages lie 1 / 4 apart, so page 1 rests at 0.25. A and B are the ends of its range, half a
  // step to either side: 0.125 and 0.375. M is the resting position itself, 2 / 4 = 0.5 for page
  // 2.
  EXPECT_FLOAT_EQ(H::A(1, 5), 0.125F);
  EXPECT_FLOAT_EQ(H::B(1, 5), 0.375F);
  EXPECT_FLOAT_EQ(H::M(2, 5), 0.5F);
  EXPECT_FLOAT_EQ(H::M(4, 5), 1);
  platform::Node& root = Load(R"(<Graphic anchor="center" size="200, 100" color="#00000000">
      <ScrollRect vertical="false"/><ScrollRectHelperComponent/>
      <Row id="content" anchor="left" pivot="0, 0.5" size="1000, 100">
        <Node/><Node/><Node/><Node/><Node/>
      </Row>
    </Graphic>)");
  auto& helper = Get<ScrollRectHelperComponent>(root);
  EXPECT_EQ(helper.ChildCout(), 5);
  // The upper end of a range belongs to the next page: 0.3 is still page 1, but 0.375 is already
  // page 2.
  for (auto [position, page] :
       {std::pair{0.3F, 1}, std::pair{0.375F, 2}, std::pair{1.0F, 4}, std::pair{0.0F, 0}}) {
    helper.SetHorizontal(position);
    EXPECT_EQ(helper.HorizontalIndex(), page) << position;
  }
  helper.SetHorizontalIndex(2);
  EXPECT_NEAR(helper.Horizontal(), 0.5F, 1e-4);
  // Positions beyond the end are clamped, so 7 becomes 1.
  helper.SetHorizontal(7);
  EXPECT_FLOAT_EQ(helper.Horizontal(), 1);
}

TEST_F(LayoutsTest, AnInvisiblePanelDrawsNothingAndCatchesPrimaryClicks) {
  platform::Node& root = Load(R"(<InvisiblePanel anchor="center" size="300, 300"/>)");
  auto& panel = Get<InvisiblePanel>(root);
  EXPECT_TRUE(panel.LocalMesh().Empty());
  int clicks = 0;
  panel.OnPointerClickEvent.Subscribe(
      generic::Handler<platform::PointerEventData*>::Closure([&](platform::PointerEventData*) { ++clicks; }));
  host.Tap(CenterOf(root));
  host.RunFrames(1);
  EXPECT_EQ(clicks, 1);
  // The handler is called directly with button 1, without the event system, to show that the panel
  // itself filters out other buttons.
  platform::PointerEventData secondary;
  secondary.button = 1;
  panel.OnPointerClick(secondary);
  EXPECT_EQ(clicks, 1);
}

// A pointer resting on the element raises the hover once after the threshold; a press or leaving ends
// it, and only a hover that was raised tells that it stopped.
TEST_F(LayoutsTest, APointerRestingOnTheElementRaisesTheHoverOnceAndAPressOrLeavingEndsIt) {
  platform::Node& root =
      Load(R"(<InvisiblePanel anchor="center" size="300, 300"><PointerOverHandler/></InvisiblePanel>)");
  auto& over = Get<PointerOverHandler>(root);
  std::vector<std::string> heard;
  over.OverAction.Subscribe(generic::Callback<void()>::Closure([&] { heard.push_back("over"); }));
  over.OverActionStopped.Subscribe(generic::Callback<void()>::Closure([&] { heard.push_back("stopped"); }));
  const glm::vec2 inside = CenterOf(root);
  // The pointer starts outside so that the following move counts as entering the element.
  host.PointerMove({2, 2});
  host.RunFrames(1);
  host.PointerMove(inside);
  // 12 frames of 0.02 seconds make 0.24. The next 30 add 0.6, which is past the threshold, and the
  // hover must not repeat during the rest of them.
  host.RunFrames(12, 0.02);
  EXPECT_TRUE(heard.empty()) << "a quarter of a second is not yet a rest";
  host.RunFrames(30, 0.02);
  EXPECT_EQ(heard, (std::vector<std::string>{"over"})) << "raised once however long it rests";
  host.PointerDown(inside);
  host.RunFrames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"over", "stopped"}));
  host.PointerUp(inside);
  host.PointerMove({2, 2});
  host.RunFrames(2);
  EXPECT_EQ(heard.size(), 2U) << "leaving after a press tells nothing more";

  host.PointerMove(inside);
  host.RunFrames(30, 0.02);
  host.PointerMove({2, 2});
  host.RunFrames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"over", "stopped", "over", "stopped"}));
  // The last hover has already been reported as stopped, so a further stop must stay silent.
  over.OnOverStop();
  EXPECT_EQ(heard.size(), 4U);
}

TEST_F(LayoutsTest, APolygonImageIsHitOnlyInsideItsShape) {
  platform::Node& root = Load(R"(<Node anchor="stretch">
      <Graphic id="under" anchor="center" size="200, 200"/>
      <PolygonRaycastImage id="tri" anchor="center" size="200, 200"><PolygonShape2D points="-100, -100; 100, -100; -100, 100"/></PolygonRaycastImage>
    </Node>)");
  // The long side of the triangle runs where x + y = 0 around the centre. The point -50, -50 lies
  // inside it; 50, 50 lies outside, though still within the image's rectangle, so the hit falls
  // through to the graphic below.
  EXPECT_EQ(host.Canvases().Events().Raycast({640 - 50, 360 - 50}), root.Find("tri"));
  EXPECT_EQ(host.Canvases().Events().Raycast({640 + 50, 360 + 50}), root.Find("under"));
}

TEST_F(LayoutsTest, DragThresholdsFollowTheScreensDensity) {
  PhysicalScreenDragTreshold threshold;
  threshold._dragThresholdInMm = 2;
  // 2 mm at 420 dots an inch are 2 / 25.4 * 420 = 33.07 pixels, rounded up to 34. A density of
  // zero would give no threshold at all, so 6 is used instead.
  EXPECT_FLOAT_EQ(threshold.ThresholdFor(420), 34);
  EXPECT_FLOAT_EQ(threshold.ThresholdFor(0), 6);
}

TEST_F(LayoutsTest, AnInnerScrollViewHandsCrossDragsToTheOuterOne) {
  platform::Node& root = Load(R"(<Graphic id="outer" anchor="center" size="400, 300" color="#00000000">
      <ScrollRect vertical="false" inertia="false"/>
      <Node id="page" anchor="left" pivot="0, 0.5" size="1200, 300">
        <Graphic id="inner" anchor="left" pivot="0, 0.5" size="400, 300" color="#00000000">
          <ScrollRect horizontal="false" inertia="false"/><SecondScrollRect OtherScrollRect="outer"/>
          <Node id="list" anchor="top" pivot="0.5, 1" size="400, 1000"/>
        </Graphic>
      </Node>
    </Graphic>)");
  auto position = [&](const std::string& path) {
    return platform::RectTransform::Of(*root.Find(path)).AnchoredPosition();
  };
  // Moves in five steps with a frame after each, so that the drag is recognised and followed as it
  // would be with a real pointer. The start point lies over both views, because the inner one
  // covers the outer one's rectangle.
  auto drag = [&](glm::vec2 by) {
    glm::vec2 from = CenterOf(root);
    host.PointerDown(from);
    host.RunFrames(1);
    for (int i = 1; i <= 5; ++i) {
      host.PointerMove(from + by * (static_cast<float>(i) / 5));
      host.RunFrames(1);
    }
    host.PointerUp(from + by);
    host.RunFrames(1);
  };
  // A mostly horizontal drag begins over the inner view, which scrolls vertically, so the outer
  // page moves by -100 and the list stays. Once the pointer is released the inner view must be
  // enabled, or the next drag would not reach it.
  drag({-100, 20});
  EXPECT_NEAR(position("page").x, -100, 1);
  EXPECT_NEAR(position("page/inner/list").y, 0, 0.01);
  EXPECT_TRUE(Get<platform::ScrollRect>(root, "page/inner").Enabled());
  // A mostly vertical drag stays with the inner view: the list moves and the page remains at -100.
  // Inertia is off in both views, so neither drifts on after the release.
  drag({30, 100});
  EXPECT_NEAR(position("page").x, -100, 1);
  EXPECT_GT(position("page/inner/list").y, 50);
}

}  // namespace
}  // namespace orvik::gui
