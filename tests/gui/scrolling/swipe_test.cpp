#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gui/scrolling/scroll_delegate.h"
#include "gui/scrolling/scroller.h"
#include "gui/scrolling/swipe_detectors.h"
#include "gui/widgets/gui_components.h"
#include "platform/canvas/rect_transform.h"
#include "platform/widgets/button.h"
#include "platform/widgets/widget_fixture.h"

namespace orvik::gui {
namespace {

class SwipeTest : public platform::testing::WidgetTest {
 protected:
  SwipeTest() { InstallGuiComponents(); }

  // A press, a straight drag in `frames` frames of 1/60 s, and the release.
  void Flick(glm::vec2 from, glm::vec2 to, int frames) {
    host.PointerDown(from);
    host.RunFrames(1);
    for (int i = 1; i <= frames; ++i) {
      host.PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
      host.RunFrames(1);
    }
    host.PointerUp(to);
    host.RunFrames(1);
  }
};

TEST_F(SwipeTest, FastSwipesAreQuickAndLongEnough) {
  platform::Node& root =
      Load(R"(<Graphic anchor="stretch" color="#00000000"><FastSwipeDetector/></Graphic>)");
  auto& detector = Get<FastSwipeDetector>(root);
  std::vector<std::optional<bool>> seen;
  detector.FastSwipe.Subscribe(generic::Handler<bool>::Closure([&](bool left) { seen.emplace_back(left); }));
  detector.NoSwipe.Subscribe(generic::Handler<>::Closure([&] { seen.emplace_back(); }));

  Flick({700, 300}, {550, 300}, 10);  // 150 units to the left in about 0.2 s
  Flick({550, 300}, {700, 300}, 10);  // and back to the right
  Flick({700, 300}, {550, 300}, 22);  // too slow
  Flick({700, 300}, {600, 300}, 6);   // not farther than 100
  ASSERT_EQ(seen.size(), 4U);
  EXPECT_EQ(seen[0], std::optional<bool>(true));
  EXPECT_EQ(seen[1], std::optional<bool>(false));
  EXPECT_EQ(seen[2], std::nullopt);
  EXPECT_EQ(seen[3], std::nullopt);

  // No upper limit until one is set.
  detector.SetSwipeThresholdMaxLimit(300);
  Flick({1000, 300}, {200, 300}, 10);
  EXPECT_EQ(seen.back(), std::nullopt);
}

TEST_F(SwipeTest, TheExtendedDetectorFiresMidDragAndSwallowsTheRest) {
  platform::Node& root = Load(R"(<Node anchor="stretch">
      <Graphic id="button" anchor="center" size="200, 100"><Button/></Graphic>
      <Graphic id="swipe" anchor="stretch" color="#00000000"><ExtendedSwipeDetector/></Graphic>
    </Node>)");
  auto& detector = Get<ExtendedSwipeDetector>(root, "swipe");
  std::vector<std::string> events;
  detector.FastSwipe.Subscribe(
      generic::Handler<bool>::Closure([&](bool left) { events.push_back(left ? "L" : "R"); }));
  detector.Drag.Subscribe(
      generic::Handler<platform::PointerEventData*>::Closure([&](auto*) { events.push_back("d"); }));
  detector.EndDrag.Subscribe(
      generic::Handler<platform::PointerEventData*>::Closure([&](auto*) { events.push_back("E"); }));

  host.PointerDown({700, 360});
  host.RunFrames(1);
  for (float x : {680.0F, 640.0F, 580.0F, 540.0F, 500.0F}) {
    host.PointerMove({x, 360});
    host.RunFrames(1);
  }
  host.PointerUp({500, 360});
  host.RunFrames(1);
  // Measured from where the drag began (680): drags pass until the swipe (past 100 units), which
  // ends the drag once; nothing after it.
  EXPECT_EQ(events, (std::vector<std::string>{"d", "d", "d", "E", "L"}));

  // A drag that first goes diagonally is dropped: it keeps passing drags and never swipes.
  events.clear();
  host.PointerDown({700, 360});
  host.RunFrames(1);
  for (glm::vec2 p : {glm::vec2(690, 360), glm::vec2(686, 356), glm::vec2(600, 356), glm::vec2(540, 356)}) {
    host.PointerMove(p);
    host.RunFrames(1);
  }
  host.PointerUp({540, 356});
  host.RunFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"d", "d", "d", "d", "d", "E"}));  // the release moves too

  // A swipe longer than 300 units never counts.
  events.clear();
  host.PointerDown({1100, 360});
  host.RunFrames(1);
  host.PointerMove({1090, 360});
  host.RunFrames(1);
  host.PointerMove({700, 360});
  host.RunFrames(1);
  host.PointerUp({700, 360});
  host.RunFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"d", "d", "d", "E"}));
}

TEST_F(SwipeTest, ADragOnTheExtendedDetectorReleasesTheButtonWithoutAClick) {
  platform::Node& root = Load(R"(<Node anchor="stretch">
      <Graphic id="swipe" anchor="stretch" color="#00000000"><ExtendedSwipeDetector/>
        <Graphic id="button" anchor="center" size="300, 100"><Button/></Graphic>
      </Graphic>
    </Node>)");
  auto& button = Get<platform::Button>(root, "swipe/button");
  int clicks = 0;
  button.onClick.Listeners.Subscribe(generic::Handler<>::Closure([&] { ++clicks; }));
  Flick({640, 360}, {600, 360}, 4);
  EXPECT_EQ(clicks, 0);
  host.Tap({640, 360});
  host.RunFrames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(SwipeTest, NestedScrollersGetEachDragByItsFirstAngle) {
  platform::Node& root = Load(R"(<Node anchor="stretch">
      <Graphic id="rows" anchor="center" size="400, 400" color="#00000000">
        <Scroller horizontal="false" movementType="Unrestricted" inertia="false"/>
        <Node id="rowsContent" anchorMin="0, 1" anchorMax="1, 1" pivot="0.5, 1" sizeDelta="0, 2000"/>
      </Graphic>
      <Graphic id="pages" anchor="center" size="400, 400" color="#00000000">
        <Scroller vertical="false" movementType="Unrestricted" inertia="false"/>
        <Node id="pagesContent" anchorMin="0, 0" anchorMax="0, 1" pivot="0, 0.5" sizeDelta="2000, 0"/>
      </Graphic>
      <Graphic id="over" anchor="stretch" color="#00000000">
        <ScrollDelegate horizontalRect="pages" verticalRect="rows" maxHorizontalDegrees="30"/>
      </Graphic>
    </Node>)");
  auto& delegate = Get<ScrollDelegate>(root, "over");
  std::vector<bool> started;
  delegate.ScrollStarted.Subscribe(generic::Handler<bool>::Closure([&](bool h) { started.push_back(h); }));
  auto& rows = platform::RectTransform::Of(*root.Find("rows/rowsContent"));
  auto& pages = platform::RectTransform::Of(*root.Find("pages/pagesContent"));

  // The angle is judged from where the drag began (630, 355) at its first movement: 26.6 degrees, so
  // the pages take it, and keep it when the drag then turns upwards.
  host.PointerDown({640, 360});
  for (glm::vec2 p : {glm::vec2(630, 355), glm::vec2(610, 345), glm::vec2(590, 420)}) {
    host.RunFrames(1);
    host.PointerMove(p);
  }
  host.RunFrames(1);
  host.PointerUp({590, 420});
  host.RunFrames(1);
  EXPECT_EQ(started, std::vector<bool>{true});
  EXPECT_LT(pages.AnchoredPosition().x, -30);
  EXPECT_EQ(rows.AnchoredPosition().y, 0);

  // 45 degrees: the rows.
  Flick({640, 360}, {610, 390}, 3);
  EXPECT_EQ(started, (std::vector<bool>{true, false}));
  EXPECT_GT(rows.AnchoredPosition().y, 0);
}

}  // namespace
}  // namespace orvik::gui
