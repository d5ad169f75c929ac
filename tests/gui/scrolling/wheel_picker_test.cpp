#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "gui/scrolling/custom_effects.h"
#include "gui/scrolling/swipe_detectors.h"
#include "gui/scrolling/wheel_picker_extensions.h"
#include "gui/scrolling/wheel_picker_items.h"
#include "gui/scrolling/wheel_picker_layout_group.h"
#include "gui/scrolling/wheel_picker_scroll_rect.h"
#include "gui/widgets/gui_components.h"
#include "platform/canvas/rect_transform.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/widget_fixture.h"

namespace orvik::gui {
namespace {

// A picker 200 wide and 300 high at the screen's centre, with items of 100 units along its axis.
std::string Picker(const std::string& fields, const std::string& group = "") {
  return R"(<Graphic anchor="center" size="200, 300" color="#00000000">
      <WheelPickerScrollRect content="content" itemSource="item" itemSize="100, 100" )" +
         fields + R"(/>
      <WheelPickerTexts first="0"/>
      <Node id="content"><WheelPickerLayoutGroup )" +
         group + R"(/></Node>
      <Node id="item" size="100, 100"><WheelPickerLabelItem _label="label"/><Label id="label" text="?"/></Node>
    </Graphic>)";
}

class WheelPickerTest : public platform::testing::WidgetTest {
 protected:
  WheelPickerTest() { InstallGuiComponents(); }

  WheelPickerScrollRect& Make(const std::string& fields, const std::string& group = "") {
    root = &Load(Picker(fields, group));
    host.RunFrames(1);
    auto& picker = Get<WheelPickerScrollRect>(*root);
    for (auto* event : {&picker.onSelectItem, &picker.onScrollStart, &picker.onScrollEnd,
                        &picker.onSelectItemAutoscrollStart}) {
      std::string name = event == &picker.onSelectItem    ? "select"
                         : event == &picker.onScrollStart ? "start"
                         : event == &picker.onScrollEnd   ? "end"
                                                          : "auto";
      event->Listeners.Subscribe(generic::Handler<int>::Closure(
          [this, name](int index) { events.push_back(name + " " + std::to_string(index)); }));
    }
    return picker;
  }
  WheelPickerLayoutGroup& Group() { return Get<WheelPickerLayoutGroup>(*root, "content"); }
  float Content(int axis) {
    return platform::RectTransform::Of(*root->Find("content")).AnchoredPosition()[axis];
  }
  // The bound item's text at an index, or "" when none is bound.
  std::string Shown(int index) {
    auto found = Group().Items().find(index);
    if (found == Group().Items().end() || !found->second) return "";
    return dynamic_cast<WheelPickerLabelItem*>(found->second.Get())->Text();
  }
  // A press, a straight drag in `frames` frames of 1/60 s, and the release.
  void Drag(glm::vec2 from, glm::vec2 to, int frames) {
    host.PointerDown(from);
    host.RunFrames(1);
    for (int i = 1; i <= frames; ++i) {
      host.PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
      host.RunFrames(1);
    }
    host.PointerUp(to);
    host.RunFrames(1);
  }
  glm::vec2 Centre() { return CenterOf(*root); }

  platform::Node* root = nullptr;
  std::vector<std::string> events;
};

TEST_F(WheelPickerTest, PositionsAndIndicesOfAFiniteVerticalPicker) {
  WheelPickerScrollRect& picker = Make(R"(horizontal="false" itemCount="5" initialPosition="MiddleItem")");
  WheelPickerLayoutGroup& group = Group();
  EXPECT_FLOAT_EQ(group.IndexToPosition(0), -200);
  EXPECT_FLOAT_EQ(group.IndexToPosition(4), 200);
  EXPECT_EQ(group.PositionToNearItemIndex(0), 2);
  EXPECT_EQ(group.PositionToNearItemIndex(200), 0);
  EXPECT_EQ(group.PositionToNearItemIndex(-9999), 4);
  EXPECT_THROW(group.IndexToPosition(-1), std::out_of_range);
  EXPECT_THROW(group.IndexToPosition(5), std::out_of_range);
  EXPECT_THROW(group.UpdateItemContent(5), std::out_of_range);
  EXPECT_THROW(Util::Assign({1, 2}, 0, 2), std::out_of_range);
  EXPECT_THROW(picker.SetItemCount(-1), std::out_of_range);
  // The middle item is centred and reported as the scroll's end.
  EXPECT_FLOAT_EQ(Content(1), 0);
  EXPECT_EQ(picker.GetSelectedItemIndex(), 2);
  // Content spans the items' centres plus one window.
  EXPECT_FLOAT_EQ(platform::RectTransform::Of(*root->Find("content")).SizeDelta().y, 700);
  EXPECT_EQ(Shown(2), "2");
}

TEST_F(WheelPickerTest, InitialPositions) {
  struct Case {
    std::string fields;
    int selected;
  };
  for (const Case& c :
       {Case{R"(itemCount="4" initialPosition="MiddleItem")", 2},
        Case{R"(itemCount="10" initialPosition="SelectItemIndex" initialPositionItemIndex="99")", 9},
        Case{R"(itemCount="10" initialPosition="SelectItemIndex" initialPositionItemIndex="-5")", 0},
        Case{R"(itemCount="10" initialPosition="LastItem")", 9},
        Case{R"(itemCount="7" initialPosition="LastItem" movementType="Unrestricted")", 6}}) {
    WheelPickerScrollRect& picker = Make(R"(horizontal="false" )" + c.fields);
    EXPECT_EQ(picker.GetSelectedItemIndex(), c.selected) << c.fields;
    EXPECT_NEAR(Content(1), Group().IndexToPosition(c.selected), 0.01) << c.fields;
    root->DestroyNow();
  }
}

// With the picker's size for its items, an item spans the picker along the axis less the padding at both
// ends (whole units), and across it too when both dimensions follow; the bound items take that size and
// the items step by it.
TEST_F(WheelPickerTest, ItemsCanTakeThePickersOwnSize) {
  struct Case {
    std::string fields;
    glm::vec2 size;
  };
  const Case cases[] = {
      {R"(horizontal="false" useScrollSizeForItems="true" padding="10.5")", {100, 279}},
      {R"(horizontal="false" useScrollSizeForItems="true" useScrollSizeForBothDimensions="true")",
       {200, 300}},
      {R"(horizontal="true" vertical="false" useScrollSizeForItems="true" padding="20")", {160, 100}},
      {R"(horizontal="true" vertical="false" useScrollSizeForItems="true" useScrollSizeForBothDimensions="true")",
       {200, 300}},
      {R"(horizontal="false" padding="20")", {100, 100}},
  };
  for (const Case& c : cases) {
    WheelPickerScrollRect& picker = Make(c.fields + R"( itemCount="3")");
    host.RunFrames(1);
    EXPECT_EQ(picker.itemSize(), c.size) << c.fields;
    auto bound = Group().Items().find(0);
    ASSERT_NE(bound, Group().Items().end()) << c.fields;
    EXPECT_EQ(bound->second->ItemRect().LocalRect().Size(), c.size) << c.fields;
    int axis = picker.Axis();
    EXPECT_FLOAT_EQ(std::fabs(picker.lastItemPosition() - picker.firstItemPosition()), 2 * c.size[axis])
        << c.fields;
  }
}

TEST_F(WheelPickerTest, OnlyTheItemsInViewAreBoundAndTheOthersArePooled) {
  WheelPickerScrollRect& picker = Make(R"(horizontal="false" itemCount="20")");
  // A window of 300 over steps of 100: the nearest item and two on either side.
  EXPECT_EQ(Group().Items().size(), 5U);
  EXPECT_EQ(Shown(0), "0");
  EXPECT_EQ(Shown(19), "19");  // the range wraps past the end
  EXPECT_EQ(Shown(3), "");
  picker.ScrollAt(10, true);
  host.RunFrames(1);
  EXPECT_EQ(Group().Items().size(), 5U);
  EXPECT_EQ(Shown(8), "8");
  EXPECT_EQ(Shown(12), "12");
  EXPECT_EQ(Shown(0), "");
  // Nothing new was made: the items that left the range came back from the pool.
  EXPECT_EQ(root->Find("content")->ChildCount(), 5U);

  // A smaller count keeps the items and releases those past its end; two items stay bound.
  picker.SetItemCount(2);
  host.RunFrames(1);
  EXPECT_EQ(Group().Items().size(), 2U);
  EXPECT_EQ(picker.movementType, platform::ScrollMovement::Elastic);
  picker.SetItemCount(1);
  EXPECT_EQ(picker.movementType, platform::ScrollMovement::Clamped);

  // A new item template rebuilds every item from it.
  platform::Node& other = *root->Find("item");
  picker.SetItemSource(nullptr);
  picker.SetItemSource(&other);
  picker.SetItemCount(5);
  host.RunFrames(2);
  EXPECT_EQ(Group().Items().size(), 5U);
}

TEST_F(WheelPickerTest, AnUnrestrictedPickerRepeatsAndTakesTheNearestCopy) {
  WheelPickerScrollRect& picker =
      Make(R"(horizontal="true" vertical="false" itemCount="5" movementType="Unrestricted")");
  WheelPickerLayoutGroup& group = Group();
  EXPECT_EQ(picker.GetSelectedItemIndex(), 0);
  // Past the last item comes item 0 again, one step on.
  picker.ScrollAt(4, true);
  host.RunFrames(1);
  float last = Content(0);
  picker.ScrollTo(last - 100, true);
  host.RunFrames(1);
  EXPECT_EQ(group.PositionToNearItemIndex(-Content(0)), 0);
  EXPECT_NEAR(group.IndexToPosition(0), last - 100, 0.01);
  EXPECT_NEAR(group.IndexToPosition(4), last, 0.01);

  // Items of no length neither divide by their zero turn nor leave the origin.
  picker.SetItemSize({0, 0});
  host.RunFrames(1);
  EXPECT_EQ(group.IndexToPosition(3), 0);
  EXPECT_EQ(group.PositionToNearItemIndex(50), 0);
}

TEST_F(WheelPickerTest, AFlickGlidesAndSnapsOntoAnItemCentre) {
  WheelPickerScrollRect& picker = Make(R"(horizontal="false" itemCount="30")");
  events.clear();
  // 250 units up in a tenth of a second: far faster than the slip speed of 75 units a second.
  Drag(Centre(), Centre() + glm::vec2(0, 250), 6);
  EXPECT_TRUE(picker.Slipping() || picker.AutoScrolling());
  host.RunFrames(400);
  EXPECT_FALSE(picker.Slipping());
  EXPECT_FALSE(picker.AutoScrolling());
  int selected = picker.GetSelectedItemIndex();
  EXPECT_GT(selected, 3);
  EXPECT_NEAR(Content(1), Group().IndexToPosition(selected), 0.01);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "start 0");
  EXPECT_EQ(events.back(), "end " + std::to_string(selected));
}

TEST_F(WheelPickerTest, ASlowReleaseEasesToTheNearestItemInItsTime) {
  WheelPickerScrollRect& picker = Make(R"(horizontal="false" itemCount="10")");
  // 60 units in a second, then held still: released at no speed, 60 % of the way to item 1.
  host.PointerDown(Centre());
  host.RunFrames(1);
  for (int i = 1; i <= 60; ++i) {
    host.PointerMove(Centre() + glm::vec2(0, static_cast<float>(i)));
    host.RunFrames(1);
  }
  host.RunFrames(10);
  events.clear();
  host.PointerUp(Centre() + glm::vec2(0, 60));
  host.RunFrames(1);
  EXPECT_TRUE(picker.AutoScrolling());
  EXPECT_EQ(events, (std::vector<std::string>{"auto 1"}));
  host.RunFrames(39);  // 0.65 s of frames
  EXPECT_FALSE(picker.AutoScrolling());
  EXPECT_NEAR(Content(1), Group().IndexToPosition(1), 0.01);
  EXPECT_EQ(events.back(), "end 1");
}

TEST_F(WheelPickerTest, TheWheelMovesAtOnceAndSnappingWaits) {
  WheelPickerScrollRect& picker = Make(R"(horizontal="false" itemCount="10" scrollSensitivity="30")");
  float before = Content(1);
  host.Wheel(Centre(), {0, -1});
  host.RunFrames(1);
  EXPECT_NEAR(Content(1), before + 30, 0.01);
  host.RunFrames(18);  // 0.3 s: still suspended
  EXPECT_NEAR(Content(1), before + 30, 0.01);
  host.RunFrames(60);
  EXPECT_NEAR(Content(1), Group().IndexToPosition(picker.GetSelectedItemIndex()), 0.01);
  EXPECT_EQ(picker.GetSelectedItemIndex(), 0);
}

TEST_F(WheelPickerTest, ChangingTheLayoutMovesTheContentOntoTheNewAxis) {
  WheelPickerScrollRect& picker =
      Make(R"(horizontal="true" vertical="false" itemCount="5" initialPosition="LastItem")");
  EXPECT_NE(Content(0), 0);
  picker.SetLayout(PickerLayout::Vertical);
  EXPECT_FLOAT_EQ(Content(0), 0);
  EXPECT_TRUE(picker.vertical);
  EXPECT_FALSE(picker.horizontal);
  EXPECT_THROW(picker.SetLayout(static_cast<PickerLayout>(7)), std::out_of_range);
}

TEST_F(WheelPickerTest, ATwoDimensionalWheelSquashesAndHidesItemsByTheirAngle) {
  WheelPickerScrollRect& picker =
      Make(R"(horizontal="false" itemCount="9" wheelEffect="true" initialPosition="MiddleItem")");
  EXPECT_TRUE(picker.wheelEffect());
  // Radius 150: an item 100 away is at 0.667 rad, one 300 away past a quarter turn.
  auto scaleOf = [&](int i) { return Group().Items().at(i)->ItemObject().LocalScale(); };
  EXPECT_NEAR(scaleOf(4).y, 1, 1e-5);
  EXPECT_NEAR(scaleOf(5).y, std::cos(100.0F / 150), 1e-5);
  EXPECT_NEAR(scaleOf(5).x, 0.75F + 0.25F * std::cos(100.0F / 150), 1e-5);
  EXPECT_NEAR(scaleOf(6).y, std::cos(200.0F / 150), 1e-5);
  EXPECT_FLOAT_EQ(scaleOf(7).y, 0);
  EXPECT_FLOAT_EQ(scaleOf(7).x, 0);
  // Centred on the wheel's arc: R sin(theta) below the middle.
  glm::vec3 at = Group().Items().at(5)->ItemObject().LocalPosition();
  EXPECT_NEAR(at.y, -150 * std::sin(100.0F / 150), 1e-3);
}

TEST_F(WheelPickerTest, UnderAWheelMeshEffectItemsTurnAboutTheCrossAxisAndRecede) {
  root = &Load(R"(<Graphic anchor="center" size="200, 300" color="#00000000">
      <WheelPickerScrollRect content="content" itemSource="item" itemSize="100, 100" horizontal="false" itemCount="9"
                             initialPosition="MiddleItem"/>
      <CustomWheelEffect3D layout="Vertical" radius="150"/>
      <Node id="content"><WheelPickerLayoutGroup/></Node>
      <Node id="item" size="100, 100"><WheelPickerLabelItem _label="label"/><Label id="label" text="?"/></Node>
    </Graphic>)");
  host.RunFrames(1);
  platform::Node& next = Group().Items().at(5)->ItemObject();
  float theta = 100.0F / 150;
  EXPECT_EQ(next.LocalScale(), glm::vec3(1));
  EXPECT_NEAR(next.LocalPosition().z, 150 - 150 * std::cos(theta), 1e-3);
  EXPECT_NEAR(next.LocalPosition().y, -150 * std::sin(theta), 1e-3);
  float turned = next.LocalEulerAngles().x;
  // Turned by minus s theta about x: item 5 lies below the middle of a vertical drum.
  EXPECT_NEAR(std::fmod(turned + 360, 360), theta * 180 / std::numbers::pi_v<float>, 1e-2);
}

TEST_F(WheelPickerTest, FastSwipesPageOneItemAndWrapOnlyWhenUnrestricted) {
  struct Case {
    std::string fields;
    int expected;
  };
  for (const Case& c : {Case{R"(itemCount="5" initialPosition="LastItem")", 4},
                        Case{R"(itemCount="5" initialPosition="LastItem" movementType="Unrestricted")", 0},
                        Case{R"(itemCount="5" initialPosition="MiddleItem")", 3}}) {
    WheelPickerScrollRect& picker = Make(R"(horizontal="true" vertical="false" )" + c.fields);
    auto& detector = root->AddComponent<FastSwipeDetector>();
    std::size_t before = WheelPickerExtensions::RegisteredCount();
    WheelPickerExtensions::RegisterFastSwipeHandling(&picker, &detector);
    WheelPickerExtensions::RegisterFastSwipeHandling(&picker, &detector);  // once only
    EXPECT_TRUE(WheelPickerExtensions::IsRegistered(picker));
    EXPECT_EQ(WheelPickerExtensions::RegisteredCount(), before + 1);
    detector.FastSwipe.Dispatch(true);
    host.RunFrames(60);
    EXPECT_EQ(picker.GetSelectedItemIndex(), c.expected) << c.fields;
    // Destroyed, the picker leaves the registry.
    root->DestroyNow();
    EXPECT_EQ(WheelPickerExtensions::RegisteredCount(), before);
  }
}

TEST_F(WheelPickerTest, AQuickFlickPagesOneItemUnlessTheDragAlreadyChangedIt) {
  WheelPickerScrollRect& picker = Make(R"(horizontal="true" vertical="false" itemCount="9" inertia="false")");
  auto& detector = root->AddComponent<FastSwipeDetector>();
  WheelPickerExtensions::RegisterFastSwipeHandling(&picker, &detector);
  // A quick 150-unit flick to the left drags one and a half items on: the drag chose the item.
  Drag(Centre(), Centre() - glm::vec2(150, 0), 8);
  host.RunFrames(60);
  EXPECT_EQ(picker.GetSelectedItemIndex(), 2);
  root->DestroyNow();

  // On items wider than the flick, the same flick stays on the item, and the swipe pages one on.
  Make(R"(horizontal="true" vertical="false" itemCount="9" inertia="false" itemSize="400, 100")");
  WheelPickerScrollRect& wide = Get<WheelPickerScrollRect>(*root);
  auto& wideDetector = root->AddComponent<FastSwipeDetector>();
  WheelPickerExtensions::RegisterFastSwipeHandling(&wide, &wideDetector);
  Drag(Centre(), Centre() - glm::vec2(150, 0), 4);
  host.RunFrames(60);
  EXPECT_EQ(wide.GetSelectedItemIndex(), 1);
  EXPECT_NEAR(Content(0), Group().IndexToPosition(1), 0.01);
  // A slow drag of the same length is no swipe: the picker eases back.
  Drag(Centre(), Centre() - glm::vec2(150, 0), 30);
  host.RunFrames(60);
  EXPECT_EQ(wide.GetSelectedItemIndex(), 1);
}

TEST_F(WheelPickerTest, ThePageIndicatorHasAnIconAnItemAndFollowsTheSelection) {
  root = &Load(R"(<Node anchor="stretch">
      <Graphic id="picker" anchor="center" size="200, 300" color="#00000000">
        <WheelPickerScrollRect content="content" itemSource="item" itemSize="100, 100" horizontal="false" itemCount="4"
                               slider="dots"/>
        <Node id="content"><WheelPickerLayoutGroup/></Node>
        <Node id="item" size="100, 100"><WheelPickerLabelItem _label="label"/><Label id="label" text="?"/></Node>
      </Graphic>
      <Node id="dots" anchor="bottom" size="200, 20">
        <Slider/><WheelPickerSlider _mount="mount" _unSelectedIcon="icon"/>
        <Row id="mount" anchor="stretch"><Node id="stale"/></Row>
        <Graphic id="icon" size="10, 10" active="false"/>
      </Node>
    </Node>)");
  host.RunFrames(1);
  auto& picker = Get<WheelPickerScrollRect>(*root, "picker");
  auto& slider = Get<platform::Slider>(*root, "dots");
  EXPECT_EQ(root->Find("dots/mount")->ChildCount(), 4U);
  EXPECT_TRUE(root->Find("dots/mount")->Child(0).ActiveSelf());
  EXPECT_FLOAT_EQ(slider.MaxValue(), 3);
  picker.ScrollAt(2, false);
  host.RunFrames(60);
  EXPECT_FLOAT_EQ(slider.Value(), 2);
  picker.SetItemCount(1);
  EXPECT_EQ(root->Find("dots/mount")->ChildCount(), 1U);
  EXPECT_FALSE(root->Find("dots")->ActiveSelf());
}

TEST(WheelEffectTest, SlicesTrianglesAndBendsThemOntoTheCylinder) {
  float rate = 0;
  EXPECT_TRUE(CustomWheelEffect3D::Intersect(0, 10, 4, rate));
  EXPECT_FLOAT_EQ(rate, 0.4F);
  EXPECT_FALSE(CustomWheelEffect3D::Intersect(0, 10, 10, rate));
  EXPECT_EQ(rate, -1);

  platform::Vertex a, b;
  a.color = {0, 0, 0, 255};
  b.color = {255, 255, 10, 255};
  b.position = {10, 20, 0};
  b.uv = {1, 1};
  platform::Vertex m = CustomEffectBase::Leap(a, b, 0.5F);
  EXPECT_EQ(m.position, glm::vec3(5, 10, 0));
  EXPECT_EQ(m.color.r, 127);
  EXPECT_EQ(m.color.b, 5);
  EXPECT_EQ(CustomEffectBase::Leap(a, b, 7).position, b.position);
}

class WheelEffectMeshTest : public platform::testing::WidgetTest {
 protected:
  WheelEffectMeshTest() { InstallGuiComponents(); }
};

TEST_F(WheelEffectMeshTest, AQuadIsCutIntoStripsAndAQuarterTurnLandsAtTheRadius) {
  platform::Node& root = Load(R"(<Node anchor="center" size="100, 100">
      <CustomWheelEffect3D radius="50" polygonSplitLength="10"/>
      <Graphic id="g" size="20, 157.0796" color="#ffffff"/>
    </Node>)");
  auto& graphic = Get<platform::Graphic>(root, "g");
  ASSERT_NE(root.Find("g")->GetComponent<CustomEffectComponent>(), nullptr);
  const platform::Mesh& mesh = graphic.LocalMesh().parts.at(0).mesh;
  // Fifteen cut lines across 157 units: each of the two triangles becomes a strip.
  EXPECT_EQ(mesh.indices.size() % 3, 0U);
  EXPECT_GT(mesh.indices.size(), 6U * 15);
  float top = -1e9F, deepest = 0;
  for (const auto& v : mesh.vertices) {
    top = std::max(top, v.position.y);
    deepest = std::max(deepest, v.position.z);
  }
  // The top edge lies 50 pi / 2 above the centre: a quarter turn at radius 50.
  EXPECT_NEAR(top, 50, 1e-3);
  EXPECT_NEAR(deepest, 50, 1e-3);

  // Switched off, the graphic is drawn flat again.
  root.GetComponent<CustomWheelEffect3D>()->SetEnabled(false);
  const platform::Mesh& flat = graphic.LocalMesh().parts.at(0).mesh;
  EXPECT_EQ(flat.indices.size(), 6U);
}

}  // namespace
}  // namespace orvik::gui
