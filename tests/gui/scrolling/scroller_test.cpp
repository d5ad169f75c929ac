#include "gui/scrolling/scroller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "generic/routines/routine.h"
#include "generic/routines/routine_clock.h"
#include "gui/widgets/gui_components.h"
#include "platform/canvas/rect_transform.h"
#include "platform/widgets/scrollbar.h"
#include "platform/widgets/widget_fixture.h"

namespace orvik::gui {
namespace {

using platform::RectTransform;
using platform::ScrollMovement;

class ScrollerTest : public platform::testing::WidgetTest {
 protected:
  ScrollerTest() { InstallGuiComponents(); }

  // A 300 by 300 viewport at the screen's centre (y from 210 to 510) over `height` units of content
  // pinned to its top.
  void Make(const std::string& fields, int height = 1000) {
    root = &Load(R"(<Node anchor="stretch">
      <Graphic id="view" size="300, 300" color="#00000000"><RectMask/><Scroller horizontal="false" )" +
                 fields + R"(/>
        <Node id="content" anchorMin="0, 1" anchorMax="1, 1" pivot="0.5, 1" sizeDelta="0, )" +
                 std::to_string(height) + R"("/>
      </Graphic>
    </Node>)");
    scroller = &Get<Scroller>(*root, "view");
    content = &RectTransform::Of(*root->Find("view/content"));
  }
  float Y() const { return content->AnchoredPosition().y; }
  void Drag(glm::vec2 from, glm::vec2 to, int steps) {
    host.PointerDown(from);
    host.RunFrames(1);
    for (int i = 1; i <= steps; ++i) {
      host.PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      host.RunFrames(1);
    }
  }

  platform::Node* root = nullptr;
  Scroller* scroller = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollerTest, AFlickCarriesOnAndSlowsDownToRest) {
  Make("");
  Drag({640, 300}, {640, 420}, 4);
  EXPECT_NEAR(Y(), 120, 0.5);
  EXPECT_TRUE(scroller->IsDragging());
  host.PointerUp({640, 420});
  host.RunFrames(1);
  float atRelease = Y();
  EXPECT_GT(scroller->Velocity().y, 0);
  host.RunFrames(10);
  float moved = Y() - atRelease;
  EXPECT_GT(moved, 0);
  host.RunFrames(10);
  EXPECT_LT(Y() - atRelease - moved, moved);  // slower in the second stretch
  host.Advance(10);
  EXPECT_EQ(scroller->Velocity(), glm::vec2(0));
  EXPECT_LE(Y(), 700.5F);  // the spring keeps the bottom in view
}

TEST_F(ScrollerTest, ADragPastTheEdgeIsARubberBandThatSpringsBack) {
  Make("");
  Drag({640, 400}, {640, 100}, 3);  // pulls the top down 300 units past its end
  EXPECT_LT(Y(), 0);
  EXPECT_GT(Y(), -300);  // less than the pull, never a whole view
  host.PointerUp({640, 100});
  host.Advance(1.5);
  EXPECT_NEAR(Y(), 0, 0.01);
}

TEST_F(ScrollerTest, ClampedContentNeverLeavesTheViewByWheelOrInertia) {
  Make(R"(movementType="Clamped" scrollSensitivity="50")");
  host.Wheel({640, 360}, {0, 3});  // up: the top is already showing
  host.RunFrames(1);
  EXPECT_EQ(Y(), 0);
  host.Wheel({640, 360}, {0, -30});
  host.RunFrames(1);
  EXPECT_NEAR(Y(), 700, 0.01);
  scroller->SetVelocity({0, 5000});
  host.RunFrames(5);
  EXPECT_NEAR(Y(), 700, 0.01);
}

TEST_F(ScrollerTest, OnlyVerticalTakesASidewaysWheelAsVertical) {
  Make(R"(scrollSensitivity="10")");
  host.Wheel({640, 360}, {4, 1});
  host.RunFrames(1);
  EXPECT_NEAR(Y(), 40, 0.01);
}

TEST_F(ScrollerTest, ShortContentCountsAsFillingTheViewAndNeverScrolls) {
  Make("", 100);
  EXPECT_EQ(scroller->NormalizedPosition().y, 0);
  Drag({640, 300}, {640, 400}, 3);
  host.PointerUp({640, 400});
  host.Advance(2);
  EXPECT_NEAR(Y(), 0, 0.01);
}

TEST_F(ScrollerTest, NormalizedPositionsAndTinyMoves) {
  Make("");
  scroller->SetVerticalNormalizedPosition(0);  // the bottom end
  EXPECT_NEAR(Y(), 700, 0.01);
  scroller->SetVerticalNormalizedPosition(1);
  EXPECT_NEAR(Y(), 0, 0.01);
  scroller->SetVerticalNormalizedPosition(1 - 0.005F / 700);  // 0.005 units: nothing happens
  EXPECT_EQ(Y(), 0);
}

TEST_F(ScrollerTest, ResetOffsetPinsTheCoordinateForFiveFramesWithoutNotifying) {
  Make("");
  int changes = 0;
  scroller->onValueChanged.Listeners.Subscribe(
      generic::Handler<glm::vec2>::Closure([&](glm::vec2) { ++changes; }));
  scroller->SetVerticalNormalizedPosition(0.5F);
  host.RunFrames(1);
  changes = 0;
  scroller->ResetOffset(-1);  // a negative value pins y there, being less than half a unit out of view
  scroller->SetVelocity({0, 3000});
  host.RunFrames(5);
  EXPECT_EQ(Y(), -1);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(scroller->Velocity(), glm::vec2(0));

  // A value of 0 or more only snaps into view.
  content->SetAnchoredPosition({0, -80});
  scroller->ResetOffset(0);
  host.RunFrames(1);
  EXPECT_NEAR(Y(), 0, 0.01);
}

TEST_F(ScrollerTest, SmoothScrollTakesOneOverSpeedSecondsOfScaledTime) {
  Make("");
  generic::ManualRoutineClock clock;
  generic::SetRoutineClock(&clock);
  auto routine = std::make_shared<generic::Routine>(scroller->NormalizedSmoothScroll(0, 3, true, true));
  clock.Advance(0.1);
  routine->MoveNext();
  float early = Y();
  EXPECT_GT(early, 700.0F * 0.3F);  // eased out: well past a third of the way at a third of the time
  EXPECT_LT(early, 700);
  clock.Advance(0.1);
  routine->MoveNext();
  clock.Advance(0.1);
  routine->MoveNext();
  EXPECT_FALSE(routine->IsFinished());
  clock.Advance(0.04);
  routine->MoveNext();
  EXPECT_NEAR(Y(), 700, 0.01);
  EXPECT_TRUE(routine->IsFinished());

  // With the time stopped it never advances.
  auto stopped = std::make_shared<generic::Routine>(scroller->NormalizedSmoothScroll(1, 3, true, false));
  clock.Advance(0, 0);
  for (int i = 0; i < 10; ++i) stopped->MoveNext();
  EXPECT_NEAR(Y(), 700, 0.01);
  EXPECT_FALSE(stopped->IsFinished());
  generic::SetRoutineClock(nullptr);
}

TEST_F(ScrollerTest, WithoutContentNothingMoves) {
  Make("");
  scroller->SetContent(nullptr);
  Drag({640, 300}, {640, 400}, 3);
  host.PointerUp({640, 400});
  host.Wheel({640, 360}, {0, 3});
  host.RunFrames(2);
  EXPECT_EQ(Y(), 0);
}

}  // namespace
}  // namespace orvik::gui
