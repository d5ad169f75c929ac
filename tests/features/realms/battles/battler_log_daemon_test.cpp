// The live battle's feed: the not-started step, polls paced by the next step's time, the windows of
// snapshots around a rewound step, and failed or empty answers asked again after a pause.
#include "features/realms/battles/battler_log_daemon.h"

#include <gtest/gtest.h>

#include "../../support/service_fakes.h"
#include "features/realms/requests/realm_requests.h"
#include "framework/events/notifier.h"
#include "model/events/networking_events.h"
#include "model/players/user_profile.h"

namespace orvik::features::realms {
namespace {

using generic::DateTime;
using generic::Json;

// Passed to Start and written into each reply's state, so the answers belong to the battle being
// followed.
constexpr const char* kBattle = "d055c118-91ab-415e-89d3-7a96adfffe50";

// A reply of the battle's state and of steps [from, to], the first inline.
std::string Reply(std::int64_t from, std::int64_t to, const std::string& nextStepAt = "") {
  // The first step's fields lie at the top level beside "battle", and the others go into "alogs".
  // Reply(1, 100) puts step 1 at the top and 2 to 100 in the array; Reply(1, 0) runs no loop and
  // gives a state without a step.
  Json reply = Json::MakeObject();
  Json state =
      generic::ParseJson(std::string(R"({"id":")") + kBattle + R"(","steps":1000,"state":"in_progress"})");
  if (!nextStepAt.empty()) state.Set("next_step_at", nextStepAt);
  reply.Set("battle", state);
  Json more = Json::MakeArray();
  for (std::int64_t step = from; step <= to; ++step) {
    Json dict = Json::MakeObject();
    dict.Set("step", step);
    dict.Set("actions", Json::MakeObject());
    // Copies the step's keys one by one onto the reply, since merging them there is what makes it
    // inline.
    if (step == from)
      for (const auto& [key, value] : dict.AsObject()) reply.Set(key, value);
    else
      more.Push(dict);
  }
  reply.Set("alogs", more);
  return generic::WriteJson(reply);
}

class BattlerLogDaemonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    generic::SetRoutineClock(&routineClock);
    profile.NetworkingNotifier = &networking;
    profile.OnInjected();
    requests.MissionNotifiers = &missions;
    requests.RequestController = &controller;
    requests.RealmsController = &realms;
    requests.DateTimeProvider = &clock;
    requests.UserProfile = &profile;
  }
  // The feed is stopped while its clock is still installed, and the process-wide clock is taken
  // back before the fixture's own is destroyed.
  void TearDown() override {
    daemon.Stop();
    generic::SetRoutineClock(nullptr);
  }
  // Needs at least one request to have been sent, as does Refuse.
  std::string LastParams() const { return generic::WriteJson(controller.sent.back()->Params); }
  void Refuse(int status) {
    auto& task = controller.sent.back();
    task->Fail(model::NetworkingException("refused", task->Method, task->ShortUrl, status));
    task->DispatchFailed();
  }

  framework::Notifier<model::INetworkingEvent> networking;
  framework::Notifier<model::IMissionEvent> missions;
  testing::FakeRequests controller;
  testing::FakeServerClock clock;
  testing::FakeRealms realms{clock};
  generic::ManualRoutineClock routineClock;
  generic::RoutineRunner executor;
  // Drives the server clock, the routine clock and the runner together, so that due times and
  // pauses agree.
  testing::Frames frames{clock, routineClock, executor};
  model::UserProfile profile;
  NetworkingRealmRequests requests;
  // Declared last because it is built from the members above, which are constructed in the order
  // they are declared.
  BattlerLogDaemon daemon{requests, controller, executor, clock};
};

TEST_F(BattlerLogDaemonTest, ABattleNotBegunShowsItsNotStartedStepAndPollsWhenTheNextStepIsDue) {
  const DateTime first = clock.now.AddSeconds(30);
  daemon.Start(kBattle, first);
  frames.Run(0.5, 0.1);
  ASSERT_EQ(controller.sent.size(), 1u);
  EXPECT_EQ(LastParams(), R"({"snapshot":"true"})") << "the server's current step";
  // No step at all, and a state whose next step is due 30 - 25 = 5 s after the start. The state
  // taken below still says 30 s, so the start time given to the daemon wins while the battle has
  // not begun.
  Json empty = generic::ParseJson(Reply(1, 0));
  empty.Set("battle",
            generic::ParseJson(std::string(R"({"id":")") + kBattle + R"(","steps":0,"state":"in_progress",)" +
                               R"("next_step_at":")" + first.AddSeconds(-25).ToString() + "\"}"));
  controller.Answer(controller.sent.back(), generic::WriteJson(empty));
  frames.Run(0.2, 0.1);
  auto [step, state] = daemon.Take();
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->Step, 0);
  ASSERT_TRUE(state.has_value());
  EXPECT_EQ(state->NextStepAt, first);
  // The not-started state's next step is 30 s ahead: no poll before it, one soon after.
  frames.Run(25, 0.5);
  // About 25.7 s have passed, short of the 30; six more bring it to 31.7, and the poll asks for
  // step 1 by number.
  EXPECT_EQ(controller.sent.size(), 1u);
  frames.Run(6, 0.5);
  ASSERT_EQ(controller.sent.size(), 2u);
  EXPECT_EQ(LastParams(), R"({"snapshot":"true","step":1})");
  // The next step is due 5 s from now. Nothing is sent after 4.7 s, and one request is by 5.7 s.
  controller.Answer(controller.sent.back(), Reply(1, 1, clock.now.AddSeconds(5).ToString()));
  frames.Run(0.2, 0.1);
  EXPECT_EQ(daemon.Take().first->Step, 1);
  frames.Run(4.5, 0.1);
  EXPECT_EQ(controller.sent.size(), 2u) << "about 5.3 s until the next";
  frames.Run(1, 0.1);
  EXPECT_EQ(controller.sent.size(), 3u);
}

TEST_F(BattlerLogDaemonTest, RewindingFetchesWindowsAroundTheWantedStep) {
  daemon.Start(kBattle, std::nullopt);
  // Nothing is held yet, so there is no nearest step, but the call queues a query for 20 steps to
  // each side: 50 gives 30 to 70.
  EXPECT_EQ(daemon.GetNearestStepSnapshot(50), nullptr);
  frames.Run(0.2, 0.1);
  EXPECT_EQ(LastParams(), R"({"snapshot":"true","step":30,"stepf":70,"actions":"false"})");
  // The answer is wider than the window asked for, and all of it is kept, which is why 60 and
  // later 100 are found without a query.
  controller.Answer(controller.sent.back(), Reply(1, 100));
  frames.Run(0.2, 0.1);
  const std::size_t sent = controller.sent.size();
  ASSERT_NE(daemon.GetNearestStepSnapshot(60), nullptr);
  EXPECT_EQ(daemon.GetNearestStepSnapshot(60)->Step, 60) << "cached: at once";
  frames.Run(0.5, 0.1);
  EXPECT_EQ(controller.sent.size(), sent) << "no poll while paused, no query for a cached step";
  // The nearest held step, 100, is returned at once while the missing ones are queried. A window
  // of 90 to 130 would overlap what is held, so it is moved to start at 101 and keeps its width of
  // 40.
  EXPECT_EQ(daemon.GetNearestStepSnapshot(110)->Step, 100);
  frames.Run(0.2, 0.1);
  EXPECT_EQ(LastParams(), R"({"snapshot":"true","step":101,"stepf":141,"actions":"false"})");
  // A failed query is sent again after the pause, with the same window.
  Refuse(500);
  frames.Run(1, 0.1);
  // Nothing after 1 s and one more request by 2.5 s, so the pause lies between the two.
  EXPECT_EQ(controller.sent.size(), sent + 1);
  frames.Run(1.5, 0.1);
  ASSERT_EQ(controller.sent.size(), sent + 2);
  EXPECT_EQ(LastParams(), R"({"snapshot":"true","step":101,"stepf":141,"actions":"false"})");
  model::BattleStep* delivered = nullptr;
  daemon.AskedSnapshotReceived = [&](BattlerLogDaemon::StepPtr step) { delivered = step.get(); };
  controller.Answer(controller.sent.back(), Reply(101, 141));
  frames.Run(0.2, 0.1);
  ASSERT_NE(delivered, nullptr);
  // Of the 41 steps received, the callback gets the one that was asked for, not the first of the
  // reply.
  EXPECT_EQ(delivered->Step, 110);
  // With 1 to 141 held, step 500 is asked for in the window around it.
  daemon.GetNearestStepSnapshot(500);
  frames.Run(0.2, 0.1);
  EXPECT_EQ(LastParams(), R"({"snapshot":"true","step":480,"stepf":520,"actions":"false"})");
}

TEST_F(BattlerLogDaemonTest, AStepAskedForBeforeARewindIsNotTheOneShownAfterIt) {
  // Set before Start, so the first poll names step 4 instead of asking for the server's current
  // step.
  daemon.StartStep = 4;
  daemon.Start(kBattle, std::nullopt);
  frames.Run(0.2, 0.1);
  EXPECT_EQ(LastParams(), R"({"snapshot":"true","step":4})");
  // This reply gives no time for the next step, so the poll for step 5 follows within the next
  // frames.
  controller.Answer(controller.sent.back(), Reply(4, 4));
  frames.Run(0.2, 0.1);
  EXPECT_EQ(daemon.Take().first->Step, 4);
  frames.Run(0.2, 0.1);
  ASSERT_EQ(LastParams(), R"({"snapshot":"true","step":5})");
  // Kept aside because `sent.back()` is another request once the daemon asks for step 3.
  auto inFlight = controller.sent.back();
  // Sent back to step 3 while step 5 is on its way.
  daemon.ResetToStep(3);
  controller.Answer(inFlight, Reply(5, 5));
  frames.Run(0.2, 0.1);
  // Dropping the late answer matters: shown, it would put the viewer at step 5 after going back to
  // 3. The daemon then asks for step 3 itself.
  EXPECT_EQ(daemon.Take().first, nullptr) << "the answer for step 5 is dropped";
  EXPECT_EQ(LastParams(), R"({"snapshot":"true","step":3})");
  controller.Answer(controller.sent.back(), Reply(3, 3));
  frames.Run(0.2, 0.1);
  auto [step, state] = daemon.Take();
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->Step, 3);
}

TEST_F(BattlerLogDaemonTest, ANotFoundBattleStopsTheFeed) {
  bool popup = false;
  daemon.ShowNotFoundPopup = [&] { popup = true; };
  daemon.Start(kBattle, std::nullopt);
  frames.Run(0.2, 0.1);
  // A 404 ends the feed and calls the popup's callback, whereas the 500 in the rewind test is only
  // asked again.
  Refuse(404);
  frames.Run(0.2, 0.1);
  EXPECT_TRUE(popup);
  EXPECT_TRUE(daemon.IsStopped());
}

}  // namespace
}  // namespace orvik::features::realms
