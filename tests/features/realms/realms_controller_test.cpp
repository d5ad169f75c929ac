/*
 * Checks how the realms controller turns the server's clock, the realm tables and the session's
 * events into weekly periods, switches for each realm and a store of realm records. A session
 * start first puts the player's realm into the profile; authentication then sets up the periods
 * and raises RealmDataInitialized, after which day changes and activity starts are announced as
 * time passes. Frames moves time on for the routines, while setting server.now alone changes what
 * the next query sees. The realm list is asked for through a routine, so a test steps the executor
 * before and after it answers or fails the task.
 */
#include "features/realms/realms_controller.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../../config/fixtures/fixture_tables.h"
#include "../support/service_fakes.h"
#include "config/constants/global_config.h"
#include "config/definitions/table_kinds.h"
#include "config/ratings/weekly_ratings_config.h"
#include "config/realms/realms_config.h"
#include "config/sieges/boss_siege_config.h"
#include "framework/events/notifier.h"
#include "model/events/global_events.h"
#include "model/events/networking_events.h"
#include "model/events/networking_session_events.h"
#include "model/events/realm_events.h"
#include "model/events/request_events.h"
#include "model/players/user_profile.h"

namespace orvik::features::realms {
namespace {

using generic::DateTime;
using model::ActivityType;

// Every week has a rating whose id is the period; rating 0 has no row.
class WeeklyRatings final : public config::IWeeklyRatingsConfig {
 public:
  // Null for 0 and below, like a table without such a row.
  std::shared_ptr<const config::WeeklyRatingEntry> GetRatingEntry(int32_t configId) const override {
    return configId > 0 ? std::make_shared<config::WeeklyRatingEntry>() : nullptr;
  }
  // The id equals the period, so a test can expect one number, such as 500, for both.
  int32_t GetRatingId(int32_t period) const override { return period; }
  std::vector<std::shared_ptr<const config::WeeklyRatingPlaceRewardEntry>> GetRatingPlaceRewards(
      int32_t, bool, bool) const override {
    return {};
  }
  std::vector<std::shared_ptr<const config::WeeklyRatingScoreRewardEntry>> GetRatingScoreRewards(
      int32_t, bool, bool) const override {
    return {};
  }
};

// A siege in week 500 only.
class OneSiegeWeek final : public config::IBossSiegeConfig {
 public:
  std::shared_ptr<const config::BossSiegeEntry> GetSiegeEntry(std::int32_t) const override { return nullptr; }
  // Week 500 has siege 4 and any other week has 0, meaning none. When the week turns to 501, siege
  // 4 must therefore move from the current period to the previous one.
  std::int32_t GetSiegeId(std::int32_t period, std::int32_t) const override { return period == 500 ? 4 : 0; }
  std::shared_ptr<const config::BossSiegeBossEntry> GetBossEntry(std::int32_t) const override {
    return nullptr;
  }
  std::shared_ptr<const config::BossSiegeGenerationEntry> GetGenerationEntry(std::int32_t) const override {
    return nullptr;
  }
  // Returns a reference, so the empty set is a member that lives as long as the config.
  const std::set<std::int32_t>& Elites() const override { return _elites; }
  std::int64_t SummonClanBossPrice() const override { return 0; }
  double SummonClanBossDiscount() const override { return 0; }

 private:
  std::set<std::int32_t> _elites;
};

// Writes down the realm events as text in the order they are raised, so one comparison checks
// which came, how often and in what order.
struct Log : generic::Tracked {
  std::vector<std::string> events;
  void OnInitialized() { events.push_back("initialized"); }
  void OnDay() { events.push_back("day"); }
  void OnLaunched(ActivityType type) { events.push_back("launched " + std::string(generic::EnumName(type))); }
  void OnUpdated() { events.push_back("current realm"); }
};

class RealmsTest : public ::testing::Test {
 protected:
  // Realm 3 starts its day at 03:00 UTC; realm 4 at midnight with short events.
  void SetUp() override {
    // Realm 3 has leagues from 1 April 12:00:10, no date for clan mines, ordinary events and a
    // market. Realm 4 has neither leagues nor clan mines dated, short events and no market.
    config::testing::FixtureTables realmTables;
    realmTables.Add(
        config::tables::RealmConfigTable,
        "id;nameid;offset;eventsenabled;leaguesenabled;clanminesenabled;shortevents;marketplaceenabled\n"
        "3;r3;3;2026-01-01;2026-04-01 12:00:10;;0;1\n"
        "4;r4;0;2026-01-01;;;1;0\n");
    config::testing::ConfigurePass(realmsConfig, realmTables);
    config::testing::FixtureTables constants;
    // The 6 is a day of the week counted from Monday as 1, so short ratings open on Saturday. The
    // second table has a header and no rows.
    constants.Add(config::tables::ConstantsConfigTable, "key;value\nshort_rating_start;6\n")
        .Add(config::tables::DpsModifiersConfigTable, "starting_level;level_mult;dps_mult\n");
    config::testing::ConfigurePass(global, constants);

    profile.NetworkingNotifier = &networking;
    profile.OnInjected();
    // The routine clock is set globally and points into this fixture, so TearDown must take it
    // back before the fixture is gone.
    generic::SetRoutineClock(&routineClock);
    controller.NetworkingNotifier = &networking;
    controller.GlobalNotifier = &globalEvents;
    controller.RealmNotifier = &realmEvents;
    controller.RealmsConfig = &realmsConfig;
    controller.WeeklyRatingsConfig = &ratings;
    controller.BossSiegeConfig = &sieges;
    controller.GlobalConfig = &global;
    controller.UserProfile = &profile;
    controller.DateTimeProvider = &server;
    controller.RoutineExecutor = &executor;
    controller.RequestController = &requests;
    // Runs once the fields above are filled. The log subscribes after it but before any session
    // starts, so it hears the first event.
    controller.OnInjected();
    realmEvents.Subscribe<model::RealmEvents::RealmDataInitialized>(&log, &Log::OnInitialized);
    realmEvents.Subscribe<model::RealmEvents::DayChanged>(&log, &Log::OnDay);
    realmEvents.Subscribe<model::RealmEvents::RealmActivityLaunched>(&log, &Log::OnLaunched);
    realmEvents.Subscribe<model::RealmEvents::CurrentRealmUpdated>(&log, &Log::OnUpdated);
  }
  void TearDown() override {
    // The controller is disposed while the runner and the clock still exist, then what is left in
    // the runner is stopped, and the clock goes last.
    controller.OnDispose();
    executor.StopAll();
    generic::SetRoutineClock(nullptr);
  }

  // The session's player record lands in the user profile, then the session authenticates.
  void StartSession(std::int32_t realm) {
    model::Player player;
    player.RealmId = realm;
    // The player comes before Authenticated, because the controller needs the profile's realm to
    // work out the offset and the periods.
    networking.Notify<model::NetworkingSessionEvents::ApplySessionData<model::Player>>(player);
    networking.Notify<model::NetworkingEvents::Authenticated>();
  }

  // A record with just an id and an update time, the two values that decide where it is stored and
  // which of two records wins.
  static model::RealmInfo Realm(std::int32_t id, DateTime updated) {
    model::RealmInfo realm;
    realm.Id = id;
    realm.UpdatedAt = updated;
    return realm;
  }

  framework::Notifier<model::INetworkingEvent> networking;
  framework::Notifier<framework::IGlobalEvent> globalEvents;
  framework::Notifier<model::IRealmEvent> realmEvents;
  config::RealmsConfig realmsConfig;
  config::GlobalConfig global;
  OneSiegeWeek sieges;
  WeeklyRatings ratings;
  model::UserProfile profile;
  testing::FakeServerClock server;
  testing::FakeRequests requests;
  generic::ManualRoutineClock routineClock;
  generic::RoutineRunner executor;
  RealmsController controller;
  // Works on the server clock, the routine clock and the runner together, so it is declared after
  // all three.
  testing::Frames frames{server, routineClock, executor};
  Log log;
};

// CalculatePeriod needs no controller, so the cases run without the fixture. Week 500 starts on
// Monday 30 March 2026, and one tick earlier is still 499. With an offset of 3 the change comes at
// 03:00, so 02:59:59 gives 499 and 03:00 gives 500. 31 March 2025 lies 364 days or 52 weeks
// earlier, hence 448.
TEST(RealmPeriods, WeeksCountFromTheReferenceMondayAtTheRealmsHour) {
  const DateTime monday(2026, 3, 30);
  struct Case {
    DateTime time;
    std::int32_t offset;
    std::int32_t period;
  } cases[] = {
      {monday, 0, 500},
      {DateTime(monday.Ticks() - 1), 0, 499},
      {DateTime(2026, 4, 6), 0, 501},
      {DateTime(2026, 3, 30, 2, 59, 59), 3, 499},
      {DateTime(2026, 3, 30, 3, 0), 3, 500},
      {DateTime(2026, 4, 6, 3, 0), 3, 501},
      {DateTime(2025, 3, 31), 0, 448},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RealmsController::CalculatePeriod(c.time, c.offset), c.period) << c.time.ToString();
}

TEST_F(RealmsTest, TheWeekRollsOverAtTheRealmsMondayMorning) {
  server.now = DateTime(2026, 4, 6, 2, 59, 30);  // Monday, but still Sunday in realm 3
  StartSession(3);
  EXPECT_EQ(controller.RatingsCurrentPeriod().period, 500);
  EXPECT_EQ(controller.RatingsCurrentPeriod().configId, 500);
  // The start is given in UTC with the realm's offset in it: 03:00, not midnight.
  EXPECT_EQ(controller.RatingsCurrentPeriod().start, DateTime(2026, 3, 30, 3, 0));
  EXPECT_EQ(controller.RatingsPreviousPeriod().period, 499);
  // The hunt has one fixed config id, unlike ratings and sieges, whose ids come from the week.
  EXPECT_EQ(controller.HuntCurrentPeriod().configId, RealmsController::HuntConfigId);
  EXPECT_EQ(controller.SiegeCurrentPeriod().configId, 4) << "the week's siege, from its schedule";
  EXPECT_EQ(controller.SiegePreviousPeriod().configId, 0);
  EXPECT_EQ(log.events, std::vector<std::string>{"initialized"});

  // Eighty seconds lead from 02:59:30 to 03:00:50, past the realm's new day at 03:00. The change
  // raises DayChanged and moves the periods on without a second "initialized".
  frames.Run(80);
  EXPECT_EQ(log.events, (std::vector<std::string>{"initialized", "day"}));
  EXPECT_EQ(controller.RatingsCurrentPeriod().period, 501);
  EXPECT_EQ(controller.RatingsPreviousPeriod().period, 500);
  EXPECT_EQ(controller.RatingsCurrentPeriod().start, DateTime(2026, 4, 6, 3, 0));
  EXPECT_EQ(controller.SiegeCurrentPeriod().configId, 0) << "no siege runs in week 501";
  EXPECT_EQ(controller.SiegePreviousPeriod().configId, 4);
  // The next minutes of the same day raise nothing more.
  frames.Run(300);
  EXPECT_EQ(log.events.size(), 2u);
}

TEST_F(RealmsTest, SwitchesStayOffUntilTheRealmDataIsReady) {
  EXPECT_FALSE(controller.AreRatingsUnlocked(3));
  EXPECT_FALSE(controller.MarketEnabled());
  EXPECT_FALSE(controller.LeaguesEnabled(3));
  // Starts as true, so finding false later proves both that the probe was called and what it saw.
  bool seenInside = true;
  // The first empty braces in the initialiser stand for the Tracked base, and the two pointers
  // follow.
  struct Probe : generic::Tracked {
    RealmsController* controller;
    bool* seen;
    void On() { *seen = controller->AreRatingsUnlocked(3); }
  } probe{{}, &controller, &seenInside};
  realmEvents.Subscribe<model::RealmEvents::RealmDataInitialized>(&probe, &Probe::On);
  StartSession(3);
  EXPECT_FALSE(seenInside) << "the switches turn on only after the event";
  EXPECT_TRUE(controller.AreRatingsUnlocked(3));
  EXPECT_TRUE(controller.RatingsEnabled(3));
  EXPECT_TRUE(controller.MarketEnabled());
  EXPECT_FALSE(controller.ClanMinesEnabled(3)) << "an empty date never comes";
  EXPECT_FALSE(controller.SiegesEnabled(3));
}

TEST_F(RealmsTest, AnActivityIsAnnouncedTwoSecondsAfterItsStart) {
  // Realm 3's leagues open at 12:00:10 plus its three hours.
  server.now = DateTime(2026, 4, 1, 15, 0);
  StartSession(3);
  EXPECT_FALSE(controller.LeaguesEnabled(3));
  // This leads to 15:00:11, one second after the start. The switch follows the clock at once, but
  // the announcement is not due until 15:00:12.
  frames.Run(11);
  EXPECT_TRUE(controller.LeaguesEnabled(3));
  EXPECT_EQ(log.events, std::vector<std::string>{"initialized"});
  // Now it is 15:00:12.5, just past the two seconds.
  frames.Run(1.5);
  EXPECT_EQ(log.events, (std::vector<std::string>{"initialized", "launched Leagues"}));
}

TEST_F(RealmsTest, ShortEventsOpenTheRatingsFromTheConfiguredDay) {
  StartSession(4);
  for (int day = 6; day <= 12; ++day) {  // Monday 6 April to Sunday 12 April
    // The clock is set without running a frame, so the switch has to be worked out from the time
    // at each call. Days 6 to 10 give false, 11 and 12 give true.
    server.now = DateTime(2026, 4, day, 12, 0);
    EXPECT_EQ(controller.RatingsEnabled(4), day >= 11) << day;
  }
}

TEST_F(RealmsTest, RealmRecordsAreMergedAndOnlyTheCurrentOneIsAnnounced) {
  StartSession(3);
  // Drops "initialized", leaving just what the records raise.
  log.events.clear();
  EXPECT_FALSE(controller.RestoreRealm(std::nullopt, true));
  // Realm 7 is not the player's, so the answer is false and no event comes, although the flag asks
  // for one.
  EXPECT_FALSE(controller.RestoreRealm(Realm(7, DateTime(2026, 1, 1)), true));
  EXPECT_TRUE(log.events.empty());
  EXPECT_TRUE(controller.RestoreRealm(Realm(3, DateTime(2026, 2, 1)), true));
  // True again, although the older record of 1 January loses to that of 1 February: the result
  // tells that the record is the current realm's, not that something changed.
  EXPECT_TRUE(controller.RestoreRealm(Realm(3, DateTime(2026, 1, 1)), false));
  ASSERT_NE(controller.CurrentRealm(), nullptr);
  EXPECT_EQ(controller.CurrentRealm()->UpdatedAt, DateTime(2026, 2, 1)) << "the later record wins";
  EXPECT_EQ(log.events, std::vector<std::string>{"current realm"});
}

TEST_F(RealmsTest, TheRealmListReplacesTheStoredRecords) {
  StartSession(3);
  // A realm the reply doesn't name, so its absence afterwards shows that the list replaces the
  // store instead of being merged into it.
  controller.RestoreRealm(Realm(9, DateTime(2026, 1, 1)), false);
  std::vector<bool> answers;
  controller.RequestRealms([&](bool ok) { answers.push_back(ok); });
  // The request goes out when the routine is stepped, so nothing is in sent before this. The step
  // after the answer lets the routine resume and call back.
  executor.Step();
  ASSERT_EQ(requests.sent.size(), 1u);
  EXPECT_EQ(requests.sent[0]->ShortUrl, "/realms");
  EXPECT_EQ(requests.sent[0]->Params["mode"], generic::Json(1));
  const std::string realm3 = R"({"id":3,"owner_info":{},"shield":{},"updated_at":"2026-02-01 00:00:00"})";
  requests.Answer(requests.sent[0], R"({"realms":[)" + realm3 + "]}");
  executor.Step();
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(controller.Realms().count(9), 0u);
  EXPECT_EQ(controller.Realms().count(3), 1u);
  EXPECT_EQ(log.events.back(), "current realm");

  controller.RequestRealms([&](bool ok) { answers.push_back(ok); });
  executor.Step();
  requests.FailTask(requests.sent[1]);
  executor.Step();
  controller.RequestRealms([&](bool ok) { answers.push_back(ok); });
  executor.Step();
  // A readable reply with no "realms" key counts as a failure: the callback gets false and the
  // store is left alone.
  requests.Answer(requests.sent[2], R"({"other": []})");
  executor.Step();
  EXPECT_EQ(answers, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(controller.Realms().count(3), 1u)
      << "neither a failure nor an answer without a list forgets a realm";
}

// A refused list is told and keeps the realms, with the game going on; a lost connection stops it.
TEST_F(RealmsTest, ARefusedRealmListIsToldAndKeepsTheRealms) {
  StartSession(3);
  controller.RestoreRealm(Realm(9, DateTime(2026, 1, 1)), false);
  std::vector<std::int32_t> told;
  const auto onRefused = model::RequestEvents::RequestRefused::Handler::Closure(
      [&told](std::shared_ptr<const net::NetworkingException> error) { told.push_back(error->StatusCode); });
  networking.Subscribe<model::RequestEvents::RequestRefused>(onRefused);
  std::vector<bool> answers;
  // The three outcomes differ in who hears of them: 409 and 500 raise RequestRefused, while 0, the
  // lost connection, raises nothing and stops the game. The callback gets false in each case.
  for (std::int32_t status : {409, 500, 0}) {
    SCOPED_TRACE(status);
    controller.RequestRealms([&](bool ok) { answers.push_back(ok); });
    executor.Step();
    const net::TaskPtr& task = requests.sent.back();
    // The exception is made from the task and then given the status under test, which FailTask
    // takes no argument for.
    net::NetworkingException failure = task->MakeException("refused");
    failure.StatusCode = status;
    task->Fail(failure);
    task->DispatchFailed();
    executor.Step();
    EXPECT_EQ(controller.Realms().count(9), 1u);
  }
  EXPECT_EQ(answers, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(told, (std::vector<std::int32_t>{409, 500}));
  EXPECT_EQ(requests.stops, 1) << "only the lost connection";
  networking.Unsubscribe<model::RequestEvents::RequestRefused>(onRefused);
}

TEST_F(RealmsTest, AStoppedGameForgetsThePeriodsButKeepsTheRealms) {
  StartSession(3);
  // Stored before the stop, so CurrentRealm has a record to keep.
  controller.RestoreRealm(Realm(3, DateTime(2026, 1, 1)), false);
  globalEvents.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{});
  // Period 0 is the cleared state, and the switches go off with it as they were before the
  // session.
  EXPECT_EQ(controller.RatingsCurrentPeriod().period, 0);
  EXPECT_FALSE(controller.AreRatingsUnlocked(3));
  EXPECT_NE(controller.CurrentRealm(), nullptr);
  frames.Run(200);
  EXPECT_EQ(log.events, std::vector<std::string>{"initialized"}) << "no watcher runs after the stop";
}

}  // namespace
}  // namespace orvik::features::realms
