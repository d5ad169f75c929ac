/*
 * Drives the quests subscriber through fakes and checks two jobs: turning gameplay events into
 * quest progress, and renewing an expired daily cycle. Gameplay notifications go in through one
 * notifier, and progress comes out through another, where a recorder keeps it. The renewal runs as
 * a routine, so the tests move the server's clock and the routine clock together, one second at a
 * time, and then look at the requests sent. The open screen, the connection and the server's
 * answers are set by hand between those runs.
 */
#include "features/quests/quests_subscriber.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "../../ui/support/screen_fakes.h"
#include "../support/member_fakes.h"
#include "../support/service_fakes.h"
#include "config/enumerations/enumerations.h"
#include "framework/events/notifier.h"
#include "model/events/clicker_event_args.h"
#include "model/events/gameplay_events.h"
#include "model/events/quest_events.h"
#include "model/events/request_events.h"
#include "model/networking/networking_exception.h"
#include "model/obstacles/obstacle_models.h"
#include "model/quests/quests_controller.h"
#include "model/ui/view_type.h"

namespace orvik::features::quests {
namespace {

using config::QuestType;
using generic::DateTime;
using generic::TimeSpan;

// Holds only the daily record, which is all the renewal looks at.
class DailyOnly final : public model::IQuestsController {
 public:
  model::IEverydayQuestData* Everyday() const override { return present ? &daily : nullptr; }
  model::INewbiqQuestData* Newbiq() const override { return nullptr; }
  std::int32_t EverydayScores() const override { return 0; }
  const model::QuestRecords& Quests() const override { return records; }
  generic::OrderedMap<std::int32_t, std::int32_t>& LocalChanges() override { return changes; }
  void Update(const std::map<std::string, std::shared_ptr<const model::QuestData>>&,
              const std::string&) override {}
  bool CanSeeNewbieTasks() const override { return false; }

  // `Everyday` is const but hands out a pointer the caller may write through, hence `mutable`.
  // Tests set the cycle's end directly in this record, and since `Update` does nothing, a
  // renewal's answer does not move it.
  mutable model::EverydayQuestData daily;
  bool present = true;
  model::QuestRecords records;
  generic::OrderedMap<std::int32_t, std::int32_t> changes;
};

struct Progress : generic::Tracked {
  std::vector<std::pair<QuestType, std::int32_t>> events;
  // Keeps the kind and the amount in order of arrival and drops the third argument, which these
  // tests do not compare.
  void On(QuestType type, std::int32_t delta, std::int32_t) { events.emplace_back(type, delta); }
};

class QuestsSubscriberTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The manual clock is installed before `OnInjected`, so whatever the subscriber starts there
    // counts the test's time from its first step.
    generic::SetRoutineClock(&routineClock);
    quests.daily.Expires = time.now + TimeSpan::FromMinutes(5);
    subscriber.QuestNotifier = &questEvents;
    subscriber.GameplayNotifier = &gameplay;
    subscriber.DateTimeProvider = &time;
    subscriber.RoutineExecutor = &executor;
    subscriber.QuestsController = &quests;
    subscriber.OnlineController = &online;
    subscriber.RequestController = &requests;
    subscriber.ScreenManager = &screens;
    subscriber.NetworkingNotifier = &networking;
    subscriber.OnInjected();
    networking.Subscribe<model::RequestEvents::RequestRefused>(
        generic::Handler<std::shared_ptr<const model::NetworkingException>>::Closure(
            [this](std::shared_ptr<const model::NetworkingException> refusal) {
              told.push_back(refusal->StatusCode);
            }));
    questEvents.Subscribe<model::QuestEvents::IncreaseProgress>(&progress, &Progress::On);
  }
  void TearDown() override {
    // The subscriber and its routines are stopped before the clock is taken away. The clock is a
    // member of this fixture, so the global pointer must be cleared before the fixture is
    // destroyed.
    subscriber.OnDispose();
    executor.StopAll();
    generic::SetRoutineClock(nullptr);
  }
  void Destroy(model::ObstacleType type) {
    // The obstacle lives on the stack, so its address is good only until this call returns.
    model::Obstacle obstacle({}, 0, {}, 0, 1.0F, type);
    gameplay.Notify<model::GameplayEvents::ObstacleDestroyed>(&obstacle);
  }
  void Tap(model::TapType type) {
    gameplay.Notify<model::GameplayEvents::ObstacleTapped>(std::make_shared<model::ObstacleTappedEventArgs>(
        nullptr, generic::Quad(1), type, config::Element::Neutral, generic::Pair<float>{0, 0}));
  }
  // Seconds of play on the server's clock and the routines' alike.
  void Run(double seconds) {
    // The small tolerance keeps rounding from adding a step: `Run(181)` makes 181 steps. Both
    // clocks move before the executor steps, so a routine sees the new second on each. A fraction
    // of a second still costs a whole step.
    for (double t = 0; t < seconds - 1e-9; t += 1) {
      time.now = time.now + TimeSpan::FromSeconds(1);
      routineClock.Advance(1);
      executor.Step();
    }
  }

  framework::Notifier<model::IQuestEvent> questEvents;
  framework::Notifier<model::IGameplayEvent> gameplay;
  testing::FakeServerClock time;
  generic::ManualRoutineClock routineClock;
  generic::RoutineRunner executor;
  DailyOnly quests;
  testing::FakeOnline online;
  testing::FakeRequests requests;
  ui::testing::RecordingScreens screens;
  framework::Notifier<model::INetworkingEvent> networking;
  std::vector<std::int32_t> told;
  QuestsSubscriber subscriber;
  Progress progress;
};

// Chests and PVP obstacles count for nothing. A miss still counts as a tap, and a critical hit
// counts twice, once as a tap and once as a crit, so two taps give three events.
TEST_F(QuestsSubscriberTest, KillsAndTapsBecomeTheProgressOfTheirKinds) {
  Destroy(model::ObstacleType::Chest);
  Destroy(model::ObstacleType::PVP);
  EXPECT_TRUE(progress.events.empty());
  Destroy(model::ObstacleType::Boss);
  Destroy(model::ObstacleType::Mob);
  Tap(model::TapType::Miss);
  Tap(model::TapType::Crit);
  using Event = std::pair<QuestType, std::int32_t>;
  EXPECT_EQ(progress.events, (std::vector<Event>{{QuestType::KillBosses, 1},
                                                 {QuestType::KillMonsters, 1},
                                                 {QuestType::DoTaps, 1},
                                                 {QuestType::DoTaps, 1},
                                                 {QuestType::DoCrits, 1}}));
}

TEST_F(QuestsSubscriberTest, AnExpiredCycleIsRenewedAMinuteAfterItsEndWhileItsScreenIsClosed) {
  // Checks come every minute: the cycle ends at 5 min, so 6 min is the first check a minute past it.
  Run(5 * 60 + 30);
  EXPECT_TRUE(requests.sent.empty()) << "30 s past the end is too early";
  // The three runs that follow pass the checks at 6, 7 and 8 minutes. The first is held back by
  // the open screen and the second by the lost connection, so only the third sends a request.
  screens.active = model::ViewType::DailyTasksView;
  Run(60);
  EXPECT_TRUE(requests.sent.empty()) << "the open screen renews the cycle itself";
  screens.active.reset();
  online.connected = false;
  Run(60);
  EXPECT_TRUE(requests.sent.empty()) << "offline";
  online.connected = true;
  Run(60);
  ASSERT_EQ(requests.sent.size(), 1u);
  EXPECT_EQ(requests.sent[0]->ShortUrl, "/profile/quests/1/complete");
  EXPECT_EQ(requests.sent[0]->Params["cost"].AsInt(), 0);

  // The next look comes 180 s after the renewal is done.
  Run(10);
  requests.Answer(requests.sent[0], "{}");
  // The pause is counted from the answer and not from the sending: 175 s after it is still too
  // early, and 185 s is enough. The cycle's end is still in the past, so a second request follows.
  Run(175);
  EXPECT_EQ(requests.sent.size(), 1u);
  Run(10);
  EXPECT_EQ(requests.sent.size(), 2u);
}

TEST_F(QuestsSubscriberTest, ARefusedRenewalIsToldAndAskedAgainAfterThePause) {
  Run(6 * 60);
  ASSERT_EQ(requests.sent.size(), 1u);
  // Each pass refuses the newest request and then waits one second longer than the 180 s pause.
  // The first request and one more after each of the two refusals make three.
  for (const std::int32_t status : {500, 409}) {
    net::NetworkingException failure = requests.sent.back()->MakeException("refused");
    failure.StatusCode = status;
    requests.sent.back()->Fail(failure);
    requests.sent.back()->DispatchFailed();
    Run(181);
  }
  EXPECT_EQ(told, (std::vector<std::int32_t>{500, 409}));
  EXPECT_TRUE(requests.aborted.empty()) << "the game stays connected";
  EXPECT_EQ(requests.sent.size(), 3u) << "the cycle is asked for again after each pause";
}

}  // namespace
}  // namespace orvik::features::quests
