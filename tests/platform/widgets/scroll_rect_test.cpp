#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/canvas/graphic.h"
#include "platform/widgets/scroll_physics.h"
#include "platform/widgets/scroll_rect.h"
#include "platform/widgets/scrollbar.h"
#include "platform/widgets/widget_fixture.h"

namespace orvik::platform::testing {
namespace {

TEST(ScrollPhysics, TheSpringSettlesOnItsTargetWithoutOvershooting) {
  float velocity = 0, x = 0;
  float highest = 0;
  for (int i = 0; i < 120; ++i) {
    x = ScrollPhysics::SmoothDamp(x, 100, velocity, 0.1F, 1.0F / 60);
    highest = std::max(highest, x);
  }
  EXPECT_FLOAT_EQ(x, 100);
  EXPECT_LE(highest, 100);
  // A rubber band never lets the content go a whole view past the edge, however far it is pulled.
  float previous = 0;
  for (float pull : {10.0F, 100.0F, 1000.0F, 1e6F}) {
    float drawn = ScrollPhysics::RubberDelta(pull, 300);
    EXPECT_GT(drawn, previous);
    EXPECT_LT(drawn, 300);
    EXPECT_FLOAT_EQ(ScrollPhysics::RubberDelta(-pull, 300), -drawn);
    previous = drawn;
  }
  EXPECT_EQ(ScrollPhysics::RubberDelta(50, 0), 0);
}

TEST(ScrollPhysics, OffsetBringsContentBackOverTheView) {
  ScrollPhysics physics;
  Rect view{0, 0, 100, 100};
  Rect content{0, -200, 100, 300};  // its top is at the view's top
  EXPECT_EQ(physics.Offset(view, content, {0, 0}, true, true), glm::vec2(0, 0));
  EXPECT_EQ(physics.Offset(view, content, {0, -30}, true, true), glm::vec2(0, 30));   // top pulled down
  EXPECT_EQ(physics.Offset(view, content, {0, 250}, true, true), glm::vec2(0, -50));  // bottom shown past
  EXPECT_EQ(physics.Offset(view, content, {0, -30}, true, false), glm::vec2(0, 0));   // the axis is off
  physics.movement = ScrollMovement::Unrestricted;
  EXPECT_EQ(physics.Offset(view, content, {0, -30}, true, true), glm::vec2(0, 0));
  // Content smaller than the view grows around its pivot: pinned to the top it may not go down.
  Rect small = ScrollPhysics::GrowToView({0, 60, 100, 40}, {100, 100}, {0.5F, 1});
  EXPECT_EQ(small, (Rect{0, 0, 100, 100}));
}

class ScrollRectTest : public WidgetTest {
 protected:
  // A 300 by 300 viewport at the screen's centre (y from 210 to 510) over 1000 units of content.
  void Make(const std::string& fields) {
    root = &Load(R"(<Node anchor="stretch">
      <Graphic id="view" size="300, 300" color="#00000000"><RectMask/><ScrollRect horizontal="false" )" +
                 fields + R"(/>
        <Node id="content" anchorMin="0, 1" anchorMax="1, 1" pivot="0.5, 1" sizeDelta="0, 1000"/>
      </Graphic>
      <Graphic id="bar" size="20, 300" pos="200, 0"><Scrollbar handle="handle"/><Graphic id="handle"/></Graphic>
    </Node>)");
    scroll = &Get<ScrollRect>(*root, "view");
    content = &R(*root->Find("view/content"));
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

  Node* root = nullptr;
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, ADragMovesTheContentAndAFlickCarriesOnAndSlowsDown) {
  Make("");
  EXPECT_EQ(scroll->Content(), content);  // the first child, when the template names none
  Drag({640, 300}, {640, 400}, 5);
  EXPECT_NEAR(Y(), 100, 0.01);  // the threshold's first 10 units count too: the drag starts at the press
  host.PointerUp({640, 400});
  host.RunFrames(1);
  float released = Y();
  EXPECT_GT(scroll->Velocity().y, 0);
  host.RunFrames(10);
  EXPECT_GT(Y(), released);
  host.Advance(10);
  EXPECT_EQ(scroll->Velocity(), glm::vec2(0));
  float rested = Y();
  host.RunFrames(5);
  EXPECT_EQ(Y(), rested);
  EXPECT_LE(Y(), 700.01);  // never left past the bottom once the spring has settled
}

TEST_F(ScrollRectTest, PullingPastTheEdgeStretchesAndTheSpringPullsItBack) {
  Make("inertia=\"false\"");
  Drag({640, 400}, {640, 200}, 4);  // 200 units down from the top: past the edge
  EXPECT_LT(Y(), 0);
  EXPECT_GT(Y(), -200);  // the rubber band gives less than the pointer moved
  host.PointerUp({640, 200});
  host.Advance(1);
  EXPECT_NEAR(Y(), 0, 0.01);
}

// A press on content that glides or springs back holds it where it is, so that what is pressed stays
// under the pointer; once the pointer lets go, the spring takes it back.
TEST_F(ScrollRectTest, APressHoldsGlidingOrSpringingContentUntilItLetsGo) {
  Make("");
  Drag({640, 400}, {640, 200}, 4);  // past the top edge
  host.PointerUp({640, 200});
  host.RunFrames(1);
  const float past = Y();
  ASSERT_LT(past, -5);
  host.PointerDown({640, 300});
  host.RunFrames(20);
  EXPECT_EQ(Y(), past) << "held past the edge";
  EXPECT_TRUE(scroll->IsHeld());
  host.PointerUp({640, 300});
  host.Advance(1);
  EXPECT_NEAR(Y(), 0, 0.01);
  EXPECT_FALSE(scroll->IsHeld());

  Drag({640, 300}, {640, 500}, 4);  // a flick into the content
  host.PointerUp({640, 500});
  host.RunFrames(1);
  ASSERT_GT(scroll->Velocity().y, 0);
  host.PointerDown({640, 300});
  host.RunFrames(1);
  const float stopped = Y();
  host.RunFrames(10);
  EXPECT_EQ(Y(), stopped) << "a gliding list stops at the press";
  host.PointerUp({640, 300});
}

TEST_F(ScrollRectTest, ClampedContentNeverLeavesTheView) {
  Make("movement=\"Clamped\"");
  Drag({640, 400}, {640, 200}, 4);
  EXPECT_EQ(Y(), 0);
  host.PointerUp({640, 200});
  for (int i = 0; i < 30; ++i) host.Wheel({640, 360}, {0, -3});
  host.RunFrames(1);
  EXPECT_FLOAT_EQ(Y(), 700);
}

// The wheel brings a springy list to its end and no further: what lies past the end is never shown,
// not even until the spring would take it back; the other way it moves off the end again at once.
TEST_F(ScrollRectTest, TheWheelStopsASpringyListAtItsEnds) {
  Make("");
  for (int i = 0; i < 30; ++i) {
    host.Wheel({640, 360}, {0, -3});
    host.RunFrames(1);
    ASSERT_LE(Y(), 700.01F) << "turn " << i << " showed past the bottom";
  }
  EXPECT_FLOAT_EQ(Y(), 700);
  host.Wheel({640, 360}, {0, 1});
  host.RunFrames(1);
  EXPECT_LT(Y(), 700);
  for (int i = 0; i < 40; ++i) host.Wheel({640, 360}, {0, 3});
  host.RunFrames(1);
  EXPECT_FLOAT_EQ(Y(), 0) << "nor past the top";
}

TEST_F(ScrollRectTest, TheWheelTheNormalizedPositionAndTheScrollbarAgree) {
  Make("verticalScrollbar=\"bar\" scrollSensitivity=\"40\"");
  auto& bar = Get<Scrollbar>(*root, "bar");
  host.Wheel({640, 360}, {0, -2});  // turned towards the player: further down the content
  host.RunFrames(1);
  EXPECT_FLOAT_EQ(Y(), 80);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 80.0F / 700, 1e-4);
  EXPECT_NEAR(bar.Value(), scroll->VerticalNormalizedPosition(), 1e-4);
  EXPECT_NEAR(bar.Size(), 0.3F, 1e-4);

  scroll->SetVerticalNormalizedPosition(0);  // the bottom
  EXPECT_FLOAT_EQ(Y(), 700);
  bar.SetValue(0.5F);  // the bar moves the content
  EXPECT_FLOAT_EQ(Y(), 350);
  host.RunFrames(1);
  EXPECT_NEAR(bar.Value(), 0.5F, 1e-4);
}

TEST_F(ScrollRectTest, TheBarStandsHiddenWhileTheWholeContentIsInViewAndReturnsWhenItGrows) {
  Make("verticalScrollbar=\"bar\"");
  auto& bar = Get<Scrollbar>(*root, "bar");
  Node& track = *root->Find("bar");
  Node& handle = *root->Find("bar/handle");
  auto shown = [&] { return track.GetComponent<Graphic>()->Enabled() && handle.ActiveSelf(); };
  host.RunFrames(1);
  EXPECT_TRUE(shown()) << "1000 units in a 300 view scroll";

  for (float height : {300.0F, 120.0F, 0.0F}) {
    content->SetSizeDelta({0, height});
    host.RunFrames(1);
    EXPECT_FALSE(track.GetComponent<Graphic>()->Enabled()) << height << " units fit the view: no track";
    EXPECT_FALSE(handle.ActiveSelf()) << height << " units fit the view: no handle";
  }

  content->SetSizeDelta({0, 600});
  host.RunFrames(1);
  EXPECT_TRUE(shown()) << "the list grew past the view";
  EXPECT_NEAR(bar.Size(), 0.5F, 1e-4);
}

TEST_F(ScrollRectTest, TheSnapHookChoosesWhereTheContentComesToRest) {
  Make("");
  // Rests on whole multiples of 100 units.
  scroll->SetSnap([](const ScrollRect& s) -> std::optional<glm::vec2> {
    glm::vec2 at = s.Content()->AnchoredPosition();
    return glm::vec2(at.x, std::round(at.y / 100) * 100);
  });
  Drag({640, 300}, {640, 430}, 4);
  host.PointerUp({640, 430});
  host.Advance(3);
  EXPECT_NEAR(std::remainder(Y(), 100.0F), 0, 0.02);
  EXPECT_GT(Y(), 100);
}

}  // namespace
}  // namespace orvik::platform::testing
