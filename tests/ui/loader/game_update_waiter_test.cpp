/*
 * Drives the waiting screen for maintenance and client updates through a real routine and
 * simulated frames. The fixture hooks its routine runner to the host's frame event, so advancing
 * the host also advances the coroutine that Show returns. Maintenance builds the server error from
 * which the waiter takes its remaining time. The static helpers for check intervals, support ids
 * and text keys are tested without showing the waiter.
 */
#include <gtest/gtest.h>

#include "generic/json/json.h"
#include "generic/routines/routine_executor.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "ui/loader/game_update_waiter.h"

namespace orvik::ui::testing {
namespace {

// Without a value the exception carries no ServerErrorData at all, which is the open-ended case;
// with one, finishes_in holds the seconds left.
model::NetworkingException Maintenance(std::optional<double> finishesIn) {
  model::NetworkingException e("down", model::HttpMethod::GET, "/session", 521);
  if (finishesIn) {
    generic::Json data = generic::Json::MakeObject();
    data["finishes_in"] = *finishesIn;
    e.ServerErrorData = data;
  }
  return e;
}

// The waiter on the loader's canvas; its Show runs on the caller's executor, stepped by the frames.
class GameUpdateWaiterTest : public ::testing::Test {
 protected:
  GameUpdateWaiterTest() { host.Loop().Updated.Subscribe(this, &GameUpdateWaiterTest::Step); }
  ~GameUpdateWaiterTest() override { host.Loop().Updated.Unsubscribe(this, &GameUpdateWaiterTest::Step); }
  void Step(const platform::FrameTime&) { runner.Step(); }

  // Order matters here: scene is initialised from host and waiter from scene, so each must stay
  // below the one it uses.
  generic::RoutineRunner runner;
  platform::HeadlessHost host;
  platform::Scene& scene = host.GetWorld().CreateScene("Loader");
  GameUpdateWaiter* waiter = &scene.CreateRoot("GameUpdateWaiter").AddComponent<GameUpdateWaiter>();
};

TEST_F(GameUpdateWaiterTest, ChecksComeEveryHalfMinuteThenWithTheLastSecondsThenEveryFifteen) {
  struct Case {
    double left, wait;
  } cases[] = {{95, 30}, {31, 30}, {30, 30}, {12.7, 12}, {0, 15}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(GameUpdateWaiter::NextCheckSeconds(c.left), c.wait) << c.left;
}

TEST_F(GameUpdateWaiterTest, MaintenanceCountsDownAndAHideEndsTheWait) {
  auto routine = runner.StartRoutine(waiter->Show(Maintenance(95)));
  EXPECT_TRUE(waiter->OwnerNode().ActiveSelf());
  // No frame has run yet: starting the routine already carries it far enough to set the time.
  EXPECT_DOUBLE_EQ(waiter->LeftTime(), 95);
  host.Advance(2.0);
  EXPECT_NEAR(waiter->LeftTime(), 93, 0.1);
  waiter->Hide();
  // Hide does not finish the routine by itself here; the next step lets it notice and end.
  host.RunFrames(1);
  EXPECT_TRUE(routine->IsFinished());
  EXPECT_FALSE(waiter->OwnerNode().ActiveSelf());
}

TEST_F(GameUpdateWaiterTest, MaintenanceWithoutDataWaitsOpenEnded) {
  runner.StartRoutine(waiter->Show(Maintenance(std::nullopt)));
  host.Advance(1.0);
  EXPECT_DOUBLE_EQ(waiter->LeftTime(), 0);
  EXPECT_TRUE(waiter->IsShown());
  waiter->Hide();
}

TEST_F(GameUpdateWaiterTest, OnlyAnEightCharacterSupportIdShowsAndEachStoreHasItsTexts) {
  GameUpdateWaiter::SupportId = [] { return std::string("ab12cd34"); };
  EXPECT_EQ(GameUpdateWaiter::GetSupportId(), "ab12cd34");
  // Seven characters, one short, give an empty id instead of a partial one.
  GameUpdateWaiter::SupportId = [] { return std::string("ab12cd3"); };
  EXPECT_EQ(GameUpdateWaiter::GetSupportId(), "");
  GameUpdateWaiter::SupportId = nullptr;
  EXPECT_EQ(GameUpdateWaiter::ClientUpdateKeys(2).first, "GAME_UPDATE_CLIENT_TEXT_ANDROID");
  EXPECT_EQ(GameUpdateWaiter::ClientUpdateKeys(12).second, "GAME_UPDATE_CLIENT_ANDROID_STANDALONE");
  EXPECT_EQ(GameUpdateWaiter::ClientUpdateKeys(7).first, "GAME_UPDATE_CLIENT_TEXT");
}

}  // namespace
}  // namespace orvik::ui::testing
