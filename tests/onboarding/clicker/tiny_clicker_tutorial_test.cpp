/*
 * Checks how the clicker tutorial's pointer is placed, faded and hidden, all in a headless host.
 * The fixture builds the overlay's nodes by hand, gives them to the component and initialises it.
 * Placement then takes two calls: SetPointerPosition names the rectangle to follow, and
 * UpdatePosition turns it into preferred sizes on the left, top and area layout elements, which
 * the tests read back. The fading test runs the component's routines to their end instead of
 * stepping frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "generic/debug/errors.h"

#include "generic/routines/routine.h"
#include "generic/routines/routine_execute.h"
#include "onboarding/clicker/tiny_clicker_tutorial.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"

namespace orvik::onboarding {
namespace {

// The pointer overlay over a root of 1080 by 1920, and a button of 100 by 60 in its middle.
class TinyClickerPointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Scene& scene = host.GetWorld().CreateScene("Pointer");
    platform::Node& holder = scene.CreateRoot("Overlay");
    platform::Node& root = holder.AddChild("PointerRoot");
    platform::RectTransform::Of(root).SetSize({1080, 1920});
    group = &root.AddComponent<platform::CanvasGroup>();
    left = &root.AddChild("Left").AddComponent<platform::LayoutElement>();
    top = &root.AddChild("Top").AddComponent<platform::LayoutElement>();
    area = &root.AddChild("Area").AddComponent<platform::LayoutElement>();
    target = &root.AddChild("Button");
    platform::RectTransform::Of(*target).SetSize({100, 60});
    rootRect = &platform::RectTransform::Of(root);
    tutorial = &holder.AddComponent<TinyClickerTutorial>();
    // The component is added in code, so no template fills its references. They are set before
    // Initialize, after which the first test expects the pointer to be hidden.
    tutorial->_pointerRoot = &root;
    tutorial->_pointerLeft = left;
    tutorial->_pointerTop = top;
    tutorial->_pointerRect = area;
    tutorial->_pointerCanvasGroup = group;
    tutorial->_spot = &root.AddChild("Spot");
    tutorial->Initialize();
  }

  platform::HeadlessHost host;
  TinyClickerTutorial* tutorial = nullptr;
  platform::CanvasGroup* group = nullptr;
  platform::LayoutElement* left = nullptr;
  platform::LayoutElement* top = nullptr;
  platform::LayoutElement* area = nullptr;
  platform::Node* target = nullptr;
  platform::RectTransform* rootRect = nullptr;
};

TEST_F(TinyClickerPointerTest, TheTargetAreaIsCentredOnTheFollowedRectangle) {
  EXPECT_FALSE(tutorial->PointerShown()) << "hidden after initialising";
  tutorial->ShowPointer(false, true);
  tutorial->SetPointerPosition(Rect(&platform::RectTransform::Of(*target)), 0, 0);
  tutorial->UpdatePosition(true);
  EXPECT_FLOAT_EQ(area->preferredWidth, 100);
  EXPECT_FLOAT_EQ(area->preferredHeight, 60);
  // The left and top elements take up the room before the target: (1080 - 100) / 2 = 490 across
  // and (1920 - 60) / 2 = 930 down.
  EXPECT_FLOAT_EQ(left->preferredWidth, 490);
  EXPECT_FLOAT_EQ(top->preferredHeight, 930);
  // The last argument moves the target down by growing the top element: 930 + 155 = 1085.
  tutorial->SetPointerPosition(Rect(&platform::RectTransform::Of(*target)), 0, 155);
  tutorial->UpdatePosition(true);
  EXPECT_FLOAT_EQ(top->preferredHeight, 1085);
  // Hidden by the chat: nothing moves.
  platform::RectTransform::Of(*target).SetAnchoredPosition({200, 0});
  tutorial->UpdatePosition(false);
  EXPECT_FLOAT_EQ(left->preferredWidth, 490);
  tutorial->UpdatePosition(true);
  // The rectangle is measured again on this update, so the move needs no second
  // SetPointerPosition: 490 + 200 = 690.
  EXPECT_FLOAT_EQ(left->preferredWidth, 690) << "it follows the button when it moves";
}

TEST_F(TinyClickerPointerTest, ARootOfNoSizeSkipsThePlacement) {
  tutorial->ShowPointer(false, true);
  tutorial->SetPointerPosition(Rect(&platform::RectTransform::Of(*target)), 0, 0);
  tutorial->UpdatePosition(true);
  // A root without size gives nothing to measure against, so the elements must keep the values of
  // the update before, 490 and 930.
  rootRect->SetSize({0, 0});
  tutorial->UpdatePosition(true);
  EXPECT_FLOAT_EQ(left->preferredWidth, 490);
  EXPECT_FLOAT_EQ(top->preferredHeight, 930);
  // A followed rectangle without a transform collapses to a point, without dividing by zero.
  rootRect->SetSize({1080, 1920});
  tutorial->SetPointerPosition(Rect(), 0, 0);
  tutorial->UpdatePosition(true);
  // Just finiteness is checked, as the point's exact place is not part of the rule.
  EXPECT_TRUE(std::isfinite(left->preferredWidth));
  EXPECT_TRUE(std::isfinite(top->preferredHeight));
}

TEST_F(TinyClickerPointerTest, FadesInAndShowsTheSpotAndBlocking) {
  auto routine = generic::Routine::Make(tutorial->ShowPointerRoutine(true, false, [] { return true; }));
  generic::RoutineExecute::RunToEnd(*routine);
  EXPECT_TRUE(tutorial->PointerShown());
  EXPECT_FLOAT_EQ(tutorial->PointerAlpha(), 1);
  EXPECT_FALSE(tutorial->Blocking());
  tutorial->HidePointer();
  auto off = generic::Routine::Make(tutorial->TogglePointerRoutine(0, 1, false, 1));
  generic::RoutineExecute::RunToEnd(*off);
  EXPECT_FALSE(tutorial->PointerShown()) << "switching off shows nothing";
  tutorial->ShowPointer(true, true);
  // The same routine run from the opposite state: with the pointer already shown, it must leave
  // both the pointer and its spot as they were.
  auto keep = generic::Routine::Make(tutorial->TogglePointerRoutine(0, 1, false, 1));
  generic::RoutineExecute::RunToEnd(*keep);
  EXPECT_TRUE(tutorial->PointerShown()) << "and hides nothing either";
  EXPECT_TRUE(tutorial->SpotShown());
  EXPECT_THROW(tutorial->SetPointerZ(1), generic::NotImplementedError);
}

}  // namespace
}  // namespace orvik::onboarding
