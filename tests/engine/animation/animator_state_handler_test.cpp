/*
 * Checks how the handler turns an animator's progress into callbacks, flags and speed. Nothing
 * fires while the animator steps: each Update compares the present state and time with those of
 * the previous Update and calls the handlers for what happened in between. The tests therefore
 * alternate Step or Play with Update, and the size of a step decides which time points are
 * crossed.
 */
#include "engine/animation/animator_state_handler.h"

#include <gtest/gtest.h>

#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"

namespace orvik::engine {
namespace {

using platform::AnimatorController;
using platform::AnimatorParameterType;

class StateHandlerTest : public ::testing::Test {
 protected:
  // Idle loops for one second under a tag. Swing leaves by itself: at its end it starts a
  // cross-fade of 0.2 back to Idle.
  void SetUp() override {
    auto c = std::make_shared<AnimatorController>();
    c->states.push_back({.name = "Idle", .length = 1, .loop = true, .tag = "calm"});
    c->states.push_back(
        {.name = "Swing", .length = 1, .transitions = {{.to = "Idle", .exitTime = 1.0f, .duration = 0.2f}}});
    c->parameters = {{"armed", AnimatorParameterType::Bool}};
    animator = &world.ActiveScene().CreateRoot("Hero").AddComponent<platform::Animator>(c);
  }
  // Keeps a reference to the counter, so the counter has to exist whenever Update can still run
  // the handler.
  std::shared_ptr<AnimatorState::Handler> Count(int& n) {
    return std::make_shared<AnimatorState::Handler>([&n] { ++n; });
  }

  platform::World world;
  platform::Animator* animator = nullptr;
};

TEST_F(StateHandlerTest, TimePointsFireInHalfOpenIntervalsAlsoAcrossLoops) {
  AnimatorStateHandler handler(*animator, std::nullopt);
  int at95 = 0, at20 = 0, every = 0;
  handler.AddHandler("Base Layer.Idle", Count(at95), 0.95f);
  handler.AddHandler("Base Layer.Idle", Count(at20), 0.2f);
  handler.AddHandler("Base Layer.Idle", Count(every));
  handler.Update();
  // From 0 to 0.9 the point 0.2 is crossed but 0.95 is not. The next step, to 1.3, crosses 0.95
  // and then 0.2 of the second loop, at 1.2.
  animator->Step(0.9f);
  handler.Update();
  EXPECT_EQ(at20, 1);
  EXPECT_EQ(at95, 0);
  animator->Step(0.4f);  // 0.9 to 1.3
  handler.Update();
  EXPECT_EQ(at95, 1);
  EXPECT_EQ(at20, 2);
  EXPECT_EQ(every, 3) << "once an update, also across a loop";
  animator->Play("Idle", 0, 0.1f);  // restarted in place: its time goes back
  EXPECT_NO_THROW(handler.Update());
}

TEST_F(StateHandlerTest, EntriesExitsTagsAndUnknownStates) {
  AnimatorStateHandler handler(*animator, std::nullopt);
  int calmIn = 0, calmOut = 0, swingIn = 0, swingOut = 0, atHalf = 0, transitions = 0;
  handler.AddTaggedEnterHandler("calm", Count(calmIn));
  handler.AddTaggedLeaveHandler("calm", Count(calmOut));
  handler.AddEnterHandler("Base Layer.Swing", Count(swingIn));
  handler.AddLeaveHandler("Base Layer.Swing", Count(swingOut));
  handler.AddHandler("Base Layer.Swing", Count(atHalf), 0.5f);
  handler.OnTransitionBegin.Subscribe(
      generic::Handler<platform::Animator*, int>::Closure([&](platform::Animator*, int) { ++transitions; }));
  handler.Update();
  EXPECT_EQ(calmIn, 1) << "the unregistered idle state is tracked by its tag";
  EXPECT_TRUE(handler.CheckTaggedStateIsCurrent("calm"));
  animator->Play("Swing");
  handler.Update();
  EXPECT_EQ(calmOut, 1);
  EXPECT_EQ(swingIn, 1);
  animator->Step(0.5f);
  handler.Update();
  EXPECT_EQ(atHalf, 0) << "stopping exactly at the point fires in the next interval";
  // Swing goes from 0.5 to 1.1, so the fade that began at 1.0 is half done; the 0.3 step below
  // carries it past its end at 1.2.
  animator->Step(0.6f);
  handler.Update();
  EXPECT_EQ(atHalf, 1);
  EXPECT_EQ(calmIn, 2) << "the next state is entered when the cross-fade begins";
  EXPECT_EQ(swingOut, 0) << "and the current one left only when it has finished";
  animator->Step(0.3f);
  handler.Update();
  EXPECT_EQ(swingOut, 1);
  // Matches the three entries counted above: calm twice and Swing once.
  EXPECT_EQ(transitions, 3);
  EXPECT_TRUE(handler.CheckStateIsCurrent("Base Layer.Idle"));
  EXPECT_FALSE(handler.CheckStateIsCurrent("Idle")) << "short names never match";
  EXPECT_THROW(handler.RemoveHandler("Base Layer.Nowhere", Count(atHalf)), std::out_of_range);
}

TEST_F(StateHandlerTest, FlagsAndSpeedCurves) {
  // An empty list differs from the nullopt of the other tests: it puts the animator's speed under
  // the handler's control, with no curve to supply a value.
  AnimatorStateHandler handler(*animator, std::vector<SpeedCurveParameters>{});
  EXPECT_FALSE(handler.Flag("armed"));
  handler.SetFlag("armed", true);
  EXPECT_TRUE(handler.Flag("armed"));
  EXPECT_TRUE(animator->GetBool(platform::AnimatorHash("armed")));
  handler.Update();
  EXPECT_EQ(animator->Speed(), 0) << "a state without a curve stops the animator";
  AnimatorStateHandler curved(
      *animator, std::vector<SpeedCurveParameters>{{"Base Layer.Idle", platform::Curve::Constant(2)}});
  curved.Update();
  EXPECT_EQ(animator->Speed(), 2);
}

}  // namespace
}  // namespace orvik::engine
