/*
 * Checks the progress meters and the controller that joins the server's achievement list with the
 * client's own counts and the marks of what the player has seen. Server data enter through
 * Restore, taps and game stops through notifiers, and reports leave as fake requests that the
 * tests read back or fail by hand. Seen marks are sent by a delayed routine, so tests have to move
 * the routine clock and step the executor together. Modifiers take a separate path, from the
 * network to the clicker statistics.
 */
#include "features/achievements/achievements_controller.h"

#include <gtest/gtest.h>

#include "../../config/fixtures/fixture_tables.h"
#include "../support/member_fakes.h"
#include "../support/service_fakes.h"
#include "config/achievements/achievements_config.h"
#include "config/constants/global_config.h"
#include "config/definitions/table_kinds.h"
#include "core/clicker/clicker_stats.h"
#include "framework/events/notifier.h"
#include "model/events/achievement_events.h"
#include "model/events/clicker_event_args.h"
#include "model/events/gameplay_events.h"
#include "model/events/global_events.h"
#include "model/events/networking_session_events.h"
#include "model/events/request_events.h"
#include "model/events/validation_events.h"
#include "model/networking/networking_exception.h"

namespace orvik::features::achievements {
namespace {

using config::AchievementType;
using generic::Quad;
using generic::TimeSpan;

// Gold in three tiers, taps in two, and a hidden tap tier between them.
constexpr const char* kAchievements =
    "id;nameid;descrid;iconid;type;value;rewardtype;rewardvalue;ishidden;isenabled\n"
    "101;N;D;i;1;1000;1;1.05;0;1\n"
    "102;N;D;i;1;1e6;1;1.1;0;1\n"
    "103;N;D;i;1;1e9;1;1.15;0;1\n"
    "501;N;D;i;5;100;3;1;0;1\n"
    "502;N;D;i;5;300;3;2;1;1\n"
    "503;N;D;i;5;500;3;2;0;1\n";

TEST(AchievementProgress, TheBestAmountAndTheBusiestSecondAreKeptUpToTheirCaps) {
  AchievementProgress amount;
  EXPECT_TRUE(amount.Update(Quad(5)));
  EXPECT_FALSE(amount.Update(Quad(3))) << "only a better value counts";
  // Reset takes the cap. With a cap of 10 an update of 50 is stored as 10 and completes the meter,
  // after which 60 changes nothing.
  amount.Reset(Quad(10));
  EXPECT_TRUE(amount.Update(Quad(50)));
  EXPECT_EQ(amount.Progress(), Quad(10));
  EXPECT_TRUE(amount.IsCompleted());
  EXPECT_FALSE(amount.Update(Quad(60)));
  // The plain meter counts amounts, so the overload taking a time throws; the timed meter below is
  // the one that accepts it.
  EXPECT_THROW(amount.Update(generic::DateTime(2026, 1, 1)), generic::NotImplementedError);

  TimedAchievementProgress rate;
  const generic::DateTime t(2026, 4, 1, 12, 0);
  EXPECT_TRUE(rate.Update(t));
  EXPECT_TRUE(rate.Update(t + TimeSpan::FromMilliseconds(400)));
  EXPECT_EQ(rate.Progress(), Quad(2));
  // With a window of one second, the taps at 0 and 400 ms are 1500 and 1100 ms old by now. The
  // count drops below the best of 2, so the best stands and Update reports no gain.
  EXPECT_FALSE(rate.Update(t + TimeSpan::FromMilliseconds(1500))) << "the first tap left the window";
  // All 120 taps fall within 120 ms, so it is the limit on kept taps, not the passing of time,
  // that stops the progress at 100.
  for (int i = 0; i < 120; ++i) rate.Update(t + TimeSpan::FromSeconds(5) + TimeSpan::FromMilliseconds(i));
  EXPECT_EQ(rate.Progress(), Quad(100)) << "the window keeps a hundred taps";
}

// Builds the controller on real configuration and statistics, with fakes for the connection, the
// server's time and the requests.
class AchievementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config::testing::FixtureTables tables;
    // The ids 1 and 5 in the statistics table are the types used by the achievements above.
    tables.Add(config::tables::AchievementsConfigTable, kAchievements)
        .Add(config::tables::StatsAchievementsConfigTable, "id;achievements;content\n1;-;\n5;-;\n")
        .Add(config::tables::BadgesConfigTable, "id;nameid;descrid;iconid;achievementid;ishidden;isenabled\n")
        .Add(config::tables::SteamAchievementsConfigTable, "id;steamid;type;stat;overridelimit\n");
    config::testing::ConfigurePass(catalogue, tables);
    config::testing::FixtureTables constants;
    constants.Add(config::tables::ConstantsConfigTable, "key;value\n")
        .Add(config::tables::DpsModifiersConfigTable, "starting_level;level_mult;dps_mult\n");
    config::testing::ConfigurePass(global, constants);
    // The statistics get their configuration and are injected before the controller that will
    // write modifiers into them.
    stats.GlobalConfig = &global;
    stats.OnInjected();
    generic::SetRoutineClock(&routineClock);
    controller.GlobalNotifier = &globalEvents;
    controller.AchievementNotifier = &achievementEvents;
    controller.NetworkingNotifier = &networking;
    controller.GameplayNotifier = &gameplay;
    controller.ValidationNotifier = &validation;
    controller.AchievementsConfig = &catalogue;
    controller.ClickerStats = &stats;
    controller.OnlineController = &online;
    controller.RoutineExecutor = &executor;
    controller.DateTimeProvider = &time;
    controller.RequestController = &requests;
    controller.OnInjected();
    // A game stop sets the meters' caps to their chains' last tiers.
    globalEvents.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{});
  }
  // Routines are stopped before the process-wide clock is taken away, so none is left to run
  // without it.
  void TearDown() override {
    controller.OnDispose();
    executor.StopAll();
    generic::SetRoutineClock(nullptr);
  }
  // Goes through the same parsing as a list in JSON form, so a test can write what the server
  // would send.
  void Server(const std::string& list) {
    controller.Restore(model::AchievementStat::Parse(generic::ParseJson(list)));
  }
  // Sent through the gameplay notifier rather than to the controller, so the controller's
  // subscription is covered as well.
  void Tap(model::TapType type = model::TapType::Normal) {
    gameplay.Notify<model::GameplayEvents::ObstacleTapped>(std::make_shared<model::ObstacleTappedEventArgs>(
        nullptr, Quad(1), type, config::Element::Neutral, generic::Pair<float>{0, 0}));
  }
  // Reads the newest request, so at least one must have been sent.
  std::string SentStats() { return generic::WriteJson(requests.sent.back()->Params["stats"]); }

  config::AchievementsConfig catalogue;
  config::GlobalConfig global;
  core::ClickerStats stats;
  framework::Notifier<framework::IGlobalEvent> globalEvents;
  framework::Notifier<model::IAchievementEvent> achievementEvents;
  framework::Notifier<model::INetworkingEvent> networking;
  framework::Notifier<model::IGameplayEvent> gameplay;
  framework::Notifier<model::IValidationEvent> validation;
  testing::FakeOnline online;
  testing::FakeServerClock time;
  testing::FakeRequests requests;
  generic::ManualRoutineClock routineClock;
  generic::RoutineRunner executor;
  // Declared last and so destroyed first, while the notifiers, configuration and executor it
  // points to still exist.
  AchievementsController controller;
};

// Gold of 1e6 equals the threshold of 102, so 101 and 102 are reached and 103, at 1e9, is not.
TEST_F(AchievementsTest, TheNewestTierReachedGlowsWhilePendingAndEqualityReachesATier) {
  Server(R"([{"config_id": 1, "pending": true, "actual_progress": {"b": 0, "s": 0, "e": 0}},
             {"config_id": 5, "pending": false, "actual_progress": {}}])");
  // The progress equal to the second gold tier reaches it.
  Server(R"([{"config_id": 1, "pending": true, "actual_progress": )" +
         generic::WriteJson(Quad(1e6).ToDict()) + "}]");
  auto infos = controller.GetAchievementInfos();
  // Six rows less the hidden 502 leave 101, 102, 103, 501 and 503 in that order, so infos[1] is
  // 102. The second list named statistic 1 alone, yet the tap tiers are still here.
  ASSERT_EQ(infos.size(), 5u) << "the hidden tier is left out";
  EXPECT_TRUE(infos[1].IsCompleted());
  EXPECT_FALSE(infos[0].IsJustCompleted);
  EXPECT_TRUE(infos[1].IsJustCompleted) << "only the newest reached tier glows";
  EXPECT_FALSE(infos[2].IsCompleted());
  EXPECT_EQ(infos[1].ToString(), "1,000K/1,000K (100.0%)");
  // Two of the five visible tiers are complete, which gives 0.4; the hidden tier is not part of
  // the divisor.
  EXPECT_FLOAT_EQ(controller.GetOverallProgress(), 2.0f / 5.0f);
  EXPECT_TRUE(controller.AnyRecentAchievements());

  std::vector<std::int32_t> watched;
  struct Listener : generic::Tracked {
    std::vector<std::int32_t>* ids;
    void On(std::shared_ptr<const model::AchievementData> data) { ids->push_back(data->id); }
  } listener;
  listener.ids = &watched;
  // Subscribed before the watch, because the notice goes out during that call: the ids are checked
  // right after it, without a step.
  achievementEvents.Subscribe<model::AchievementEvents::AchievementWatched>(&listener, &Listener::On);
  controller.WatchPendingAchievements();
  EXPECT_EQ(watched, (std::vector<std::int32_t>{102}));
  EXPECT_FALSE(controller.AnyRecentAchievements());
  EXPECT_TRUE(requests.sent.empty()) << "the report waits";
  // Forty-one half-second steps make 20.5 seconds, enough for the delayed report to go out, and it
  // must go out once.
  for (int i = 0; i < 41; ++i) {
    routineClock.Advance(0.5);
    executor.Step();
  }
  ASSERT_EQ(requests.sent.size(), 1u);
  // The outer key is the statistic's id; the seen mark travels alone, without the progress that a
  // tap report carries under "p".
  EXPECT_EQ(SentStats(), R"({"1":{"w":1}})");
}

// Client and server both stand at 2 after the restore, so the first update has no progress to
// send. Taps then put the client ahead, and the next update becomes a report.
TEST_F(AchievementsTest, TapsAreReportedOnlyBeyondTheServersCountAndStopAtTheLastTier) {
  Server(R"([{"config_id": 5, "pending": false, "actual_progress": )" + generic::WriteJson(Quad(2).ToDict()) +
         "}]");
  EXPECT_EQ(controller.ClientStat(AchievementType::ClicksCount).Progress(), Quad(2))
      << "never behind the server";
  controller.RequestUpdate(false);
  ASSERT_EQ(requests.sent.size(), 1u);
  EXPECT_EQ(requests.sent[0]->ShortUrl, "/profile/achievements") << "nothing to report: a plain fetch";

  Tap();
  Tap(model::TapType::Crit);
  controller.RequestUpdate(false);
  ASSERT_EQ(requests.sent.size(), 2u);
  EXPECT_EQ(requests.sent[1]->ShortUrl, "/profile/achievements/update_many");
  const std::string sent = SentStats();
  // Looks for the progress key of statistic 5 and leaves the number's written form open.
  EXPECT_NE(sent.find("\"5\":{\"p\""), std::string::npos) << sent;
  // Six hundred taps alone would pass 500, the value of the last tier, which became the meter's
  // cap at the game stop in SetUp.
  for (int i = 0; i < 600; ++i) Tap();
  EXPECT_EQ(controller.ClientStat(AchievementType::ClicksCount).Progress(), Quad(500));

  online.connected = false;
  controller.RequestUpdate(false);
  EXPECT_EQ(requests.sent.size(), 2u) << "nothing goes out offline";
}

// A report of the achievements the player saw that the server turns down keeps them for the next report,
// where the refusal dropped them and they were never sent again; the refusal is told only when the
// player asked, as the screen opens. A lost connection stops the game.
TEST_F(AchievementsTest, ARefusedReportKeepsTheSeenMarksForTheNextAndIsToldOnlyWhenAsked) {
  std::vector<std::int32_t> told;
  networking.Subscribe<model::RequestEvents::RequestRefused>(
      model::RequestEvents::RequestRefused::Handler::Closure(
          [&told](std::shared_ptr<const net::NetworkingException> refusal) {
            told.push_back(refusal->StatusCode);
          }));
  Server(R"([{"config_id": 1, "pending": true, "actual_progress": )" +
         generic::WriteJson(Quad(1e6).ToDict()) + "}]");
  // Tier 102 is reached and pending, so watching it leaves the mark that the reports below have to
  // carry.
  controller.WatchPendingAchievements();
  for (int i = 0; i < 41; ++i) {
    routineClock.Advance(0.5);
    executor.Step();
  }
  ASSERT_EQ(requests.sent.size(), 1u) << "the report in passing";
  // Each report's status, and whether the next is asked for as the screen opens or sent in its refresh.
  struct Case {
    std::int32_t status;
    bool nextAsked;
  } cases[] = {{409, true}, {500, false}, {429, true}, {0, false}};
  // A row's nextAsked describes the report after it. The first report goes out in passing, so its
  // 409 is not told; the second was asked for, so its 500 is; the third was not, so 429 stays
  // silent; the fourth was asked for, but status 0 is a lost connection and stops the game
  // instead.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    ASSERT_EQ(requests.sent.back()->ShortUrl, "/profile/achievements/update_many");
    EXPECT_EQ(SentStats(), R"({"1":{"w":1}})") << "the seen marks go with every report";
    net::NetworkingException failure = requests.sent.back()->MakeException("refused");
    failure.StatusCode = c.status;
    requests.sent.back()->Fail(failure);
    // The failure is delivered before the next update is requested, since that update must already
    // find the marks kept.
    requests.sent.back()->DispatchFailed();
    if (c.status != 0) controller.RequestUpdate(c.nextAsked);
  }
  EXPECT_EQ(told, (std::vector<std::int32_t>{500})) << "told when the screen asked";
  EXPECT_EQ(requests.stops, 1) << "the lost connection";
}

TEST_F(AchievementsTest, TheServersModifiersReachTheDamageAndAStopTakesThemAway) {
  networking.Notify<model::NetworkingSessionEvents::UpdateModifiers>(model::Modifiers{1.5, 2, 1});
  EXPECT_EQ(stats.GetModifierValue(AchievementsController::AchievementsDpsKey), Quad(1.5));
  EXPECT_EQ(stats.GetModifierValue(AchievementsController::AchievementsClickKey), Quad(2));
  // Any reply that carries them counts too.
  requests.ProcessCallbacks(generic::ParseJson(R"({"modifiers": {"adps": 2.0, "aclc": 3}})"));
  // The new value replaces the old one: multiplying 1.5 by 2.0 would have given 3.0.
  EXPECT_DOUBLE_EQ(controller.DpsBonus(), 2.0);
  globalEvents.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{});
  EXPECT_DOUBLE_EQ(controller.DpsBonus(), 1.0);
  // The controller's bonus falls back to the neutral 1.0, while the key in the statistics reads
  // zero, not one.
  EXPECT_EQ(stats.GetModifierValue(AchievementsController::AchievementsDpsKey), Quad::Zero);
}

}  // namespace
}  // namespace orvik::features::achievements
