/*
 * Checks a free scroller that is dragged by pointer and a list that builds elements only for the
 * rows in view. Scroller tests press and move pointers frame by frame, then read the position,
 * speed and bounds. List tests feed a Scrollable from a counted source, shift its content through
 * the enclosing ScrollRect and look at which rows have elements. Both fixtures store the loaded
 * tree in root, so a scroller or list has to be made before root is used.
 */
#include "gui/elements/scrolling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "gui/widgets/gui_components.h"
#include "platform/canvas/rect_transform.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/scroll_rect.h"
#include "platform/widgets/widget_fixture.h"

namespace orvik::gui::elements {
namespace {

using platform::RectTransform;

class ScrollingTest : public platform::testing::WidgetTest {
 protected:
  ScrollingTest() { InstallGuiComponents(); }

  // A 300 by 300 scroller at the screen's centre over a 600 by 1000 block.
  TinyScroller& MakeScroller(const char* type) {
    root = &Load(
        std::string(R"(<Node anchor="stretch"><TinyScroller name="S" size="300, 300" scroll-type=")") + type +
        R"("><Node name="Block" anchor="top-left" pivot="0, 1" size="600, 1000"/></TinyScroller></Node>)");
    // One frame runs before a test reads bounds or sends a pointer.
    host.RunFrames(1);
    return Get<TinyScroller>(*root, "S");
  }
  // Presses at from and moves to to in equal parts, one frame each, so the scroller sees every
  // move: 60 units in 6 steps is 10 a frame. The pointer stays down, and a test that wants a
  // release sends PointerUp itself. With steps at 0 it only presses.
  void Drag(glm::vec2 from, glm::vec2 to, int steps, int pointer = 0) {
    host.PointerDown(from, pointer);
    host.RunFrames(1);
    for (int i = 1; i <= steps; ++i) {
      host.PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), pointer);
      host.RunFrames(1);
    }
  }

  platform::Node* root = nullptr;
};

TEST_F(ScrollingTest, TheScrollerMovesItsContentIntoItsViewportAndFollowsTheFingerOnItsAxis) {
  TinyScroller& scroller = MakeScroller("Vertical");
  ASSERT_NE(scroller.Content(), nullptr);
  // The template puts Block directly under the scroller; loading moves it into the Content node
  // beneath Viewport.
  EXPECT_EQ(scroller.Content()->Find("Block"), root->Find("S/Viewport/Content/Block"));
  // The bounds are what the content has beyond the view: 1000 - 300 = 700 in height and 600 - 300
  // = 300 in width.
  EXPECT_FLOAT_EQ(scroller.Bounds().w, 700);
  EXPECT_FLOAT_EQ(scroller.Bounds().z, 300);
  Drag({640, 300}, {600, 400}, 4);  // up by 100 on the screen, sideways by 40
  // Pos and the content's anchored position have opposite signs on y: the content rises by 100
  // while Pos.y falls to -100.
  EXPECT_NEAR(scroller.Pos().y, -100, 0.01);
  EXPECT_FLOAT_EQ(scroller.Pos().x, 0);
  EXPECT_NEAR(RectTransform::Of(*scroller.Content()).AnchoredPosition().y, 100, 0.01);
  host.PointerUp({600, 400});
  host.RunFrames(1);
}

TEST_F(ScrollingTest, AHorizontalScrollerIgnoresVerticalMovement) {
  TinyScroller& scroller = MakeScroller("Horizontal");
  Drag({640, 300}, {640, 420}, 4);
  EXPECT_EQ(scroller.Pos(), glm::vec3(0));
  Drag({640, 420}, {560, 300}, 4);
  // On x, Pos has the sign of the finger's movement, unlike on y: 80 units to the left give -80.
  EXPECT_NEAR(scroller.Pos().x, -80, 0.01);
  EXPECT_FLOAT_EQ(scroller.Pos().y, 0);
  EXPECT_FLOAT_EQ(scroller.Speed().y, 0);
}

TEST_F(ScrollingTest, AReleaseCarriesTheLastMovementOnAndItDiesAway) {
  TinyScroller& scroller = MakeScroller("Vertical");
  Drag({640, 300}, {640, 360}, 6);  // 10 units a move
  const float s = scroller.Speed().y;
  // Speed is the movement of the last step, not units a second. The later checks scale from it, so
  // a wrong value ends the test here.
  ASSERT_NEAR(s, -10, 0.01);
  host.PointerUp({640, 360});
  const float atRelease = scroller.Pos().y;
  // Each tick of 10 ms adds the speed, which keeps 0.135 of itself a second.
  host.RunFrames(1, 0.01);
  host.RunFrames(1, 0.01);
  const float t = 0.02F;
  // Two ticks make 0.02 s, and 0.135 to the power 0.02 is about 0.961, so -10 becomes about -9.61.
  EXPECT_NEAR(scroller.Speed().y, s * std::pow(0.135F, t), 0.05);
  EXPECT_LT(scroller.Pos().y, atRelease);
  // After 20 s the factor is 0.135 to the power 20, far below the limit checked, and the position
  // must then hold still.
  host.Advance(20, 0.05);
  EXPECT_LT(std::fabs(scroller.Speed().y), 1e-5);
  const float rest = scroller.Pos().y;
  host.Advance(1, 0.05);
  EXPECT_FLOAT_EQ(scroller.Pos().y, rest);
}

TEST_F(ScrollingTest, ASecondFingerDoesNotTakeTheDragAndAPullPastTheTopIsResisted) {
  TinyScroller& scroller = MakeScroller("Vertical");
  host.PointerDown({640, 300}, 0);
  host.RunFrames(1);
  // Pointer 1 goes down while pointer 0 holds the drag, so its 80 units of movement must leave Pos
  // at zero.
  host.PointerDown({700, 300}, 1);
  host.RunFrames(1);
  host.PointerMove({700, 380}, 1);
  host.RunFrames(1);
  EXPECT_EQ(scroller.Pos(), glm::vec3(0));
  host.PointerMove({640, 330}, 0);
  host.RunFrames(1);
  host.PointerMove({640, 340}, 0);
  host.RunFrames(1);
  // Only pointer 0 counts: 30 and then 10 units upwards make -40.
  EXPECT_NEAR(scroller.Pos().y, -40, 0.01);
  // Lifting the second finger must not end the first one's drag, which goes on in the next move.
  host.PointerUp({700, 380}, 1);
  host.PointerMove({640, 100}, 0);  // 200 down past the top
  host.RunFrames(1);
  EXPECT_GT(scroller.Pos().y, 0);
  // From 340 to 100 is 240 units down, which without resistance would take Pos.y from -40 to 200.
  // The overshoot is held to 0.3 of the 300 unit view, which is 90.
  EXPECT_LE(scroller.Pos().y, 0.3F * 300 + 0.01F);
  EXPECT_LT(scroller.Pos().y, 200);
}

// Supplies rows of one height to a Scrollable. The callbacks hold a pointer to this object, so it
// must outlive the source it makes.
class RowsSource {
 public:
  explicit RowsSource(int count, float height) : count(count), height(height) {}
  std::shared_ptr<ScrollableSourceToolkit> Make(platform::TemplateRef row) {
    auto source = std::make_shared<ScrollableSourceToolkit>();
    source->OnGetCount = [this] { return count; };
    source->OnGetAsset = [row] { return row; };
    source->OnGetSize = [this](int) { return height; };
    source->OnSetData = [this](int index, platform::Node& element) {
      // Names the element after the row it now shows, so a test can tell which data a reused
      // element carries.
      element.SetName("row" + std::to_string(index));
      ++filled;
      return true;
    };
    return source;
  }
  int count;
  float height;
  int filled = 0;
};

class ScrollableTest : public ScrollingTest {
 protected:
  Scrollable& MakeList(RowsSource& rows) {
    library.AddSource("row", R"(<Node/>)");
    // The list hangs from the top of a view 400 high. Unrestricted movement without inertia keeps
    // the content exactly where ScrollTo puts it.
    root = &Load(R"(<Graphic name="View" size="300, 400" color="#00000000"><RectMask/>
        <ScrollRect horizontal="false" movement="Unrestricted" inertia="false"/>
        <Node name="List" anchorMin="0, 1" anchorMax="1, 1" pivot="0.5, 1" sizeDelta="0, 400"><Scrollable/></Node>
      </Graphic>)");
    auto& list = Get<Scrollable>(*root, "List");
    // The source has to be in place before Refresh, which asks it for the rows.
    list.SetSource(rows.Make(platform::TemplateRef(library, "row")));
    list.Refresh(true);
    return list;
  }
  // y is how far the content is shifted up, so the view covers y to y + 400. The frame lets the
  // list bring its elements up to date.
  void ScrollTo(float y) {
    auto& view = Get<platform::ScrollRect>(*root);
    view.SetContentAnchoredPosition({0, y});
    host.RunFrames(1);
  }
};

TEST_F(ScrollableTest, AHundredRowsMakeAtMostTenElementsScrolledThroughBothWays) {
  RowsSource rows(100, 50);
  Scrollable& list = MakeList(rows);
  // Both edges of the view count: rows 0 to 8 at the top.
  EXPECT_EQ(list.Visible().size(), 9U);
  EXPECT_FLOAT_EQ(RectTransform::Of(*root->Find("List")).Size().y, 5000);
  // 4600 is the last full view, 5000 - 400. Steps of 37 stop at many offsets within a row, and the
  // steps of 173 on the way back skip more than three rows at a time.
  for (float y = 0; y <= 4600; y += 37) ScrollTo(y);
  for (float y = 4600; y >= 0; y -= 173) ScrollTo(y);
  ScrollTo(1010);  // rows 20 to 28
  // Ten is the most that can touch the view: at offset 50, row 0 ends on the top edge and row 9
  // starts on the bottom edge. More elements would mean that they were not reused.
  EXPECT_LE(list.ElementCount(), 10U);
  ASSERT_EQ(list.Visible().size(), 9U);
  EXPECT_EQ(list.Visible().begin()->first, 20);
  platform::Node* first = list.Visible().begin()->second.Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Name(), "row20");
  // Row 20 starts 20 * 50 = 1000 units below the list's top, which is negative as y grows upwards.
  EXPECT_FLOAT_EQ(RectTransform::Of(*first).AnchoredPosition().y, -1000);
}

TEST_F(ScrollableTest, ShortRowsLeaveTheListAsHighAsTheView) {
  RowsSource rows(3, 50);
  Scrollable& list = MakeList(rows);
  EXPECT_EQ(list.Visible().size(), 3U);
  // Three rows need only 150 units, so the list takes the view's 400 instead.
  EXPECT_FLOAT_EQ(RectTransform::Of(*root->Find("List")).Size().y, 400);
}

}  // namespace
}  // namespace orvik::gui::elements
