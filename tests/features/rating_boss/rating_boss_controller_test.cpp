/*
 * Tests the rating boss controller's bookkeeping around a fight: which bosses are offered, what is
 * sent at the start, for each lost hero and at the end, and what is kept from the answers. The
 * controller's services are fakes with fixed answers that record or check what they are asked.
 * Starting and finishing a battle are routines, so a test steps one until its request is sent,
 * answers or fails that request, and then runs the routine out. The progress record comes either
 * from such an answer or from session data sent through the networking notifier, and a ritual or a
 * stop of the game resets it.
 */
#include "features/rating_boss/rating_boss_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../config/fixtures/fixture_tables.h"
#include "../support/service_fakes.h"
#include "config/constants/global_config.h"
#include "config/definitions/table_kinds.h"
#include "core/gameplay/gameplay_params.h"
#include "core/heroes/heroes_revive_controller.h"
#include "framework/events/notifier.h"
#include "model/events/global_events.h"
#include "model/events/networking_events.h"
#include "model/events/networking_session_events.h"
#include "model/events/request_events.h"
#include "model/heroes/hero_services.h"
#include "model/profiles/progress_profile.h"

namespace orvik::features::rating_boss {
namespace {

using model::RatingBossData;
using model::VersusOutcome;

// Two steps: level 10 (bosses 1 and 2) and level 50 (boss 3).
class Bosses final : public config::IRatingBossConfig {
 public:
  Bosses() {
    // Fills `tiers` by level: 10 holds bosses 1 and 2, and 50 holds boss 3. `SearchBosses` reads
    // these two keys with `at`, so they must stay in step with the levels it picks.
    for (auto [id, level] : {std::pair{1, 10}, {2, 10}, {3, 50}}) {
      auto entry = std::make_shared<config::RatingBossEntry>();
      entry->ID = id;
      entry->Level = level;
      tiers[level].push_back(entry);
    }
  }
  // `killed` counts the steps already beaten: 0 leads to level 10, 1 leads to level 50, and from 2
  // on nothing is left. A step above the player's level also gives null, so one kill at level 20
  // finds no boss. `minLevel` is only recorded.
  const config::RatingBossTier* SearchBosses(int32_t killed, int32_t currentLevel,
                                             int32_t minLevel) const override {
    asked = {killed, currentLevel, minLevel};
    if (killed >= 2) return nullptr;
    const int32_t level = killed == 0 ? 10 : 50;
    return currentLevel >= level ? &tiers.at(level) : nullptr;
  }
  double MaxDodge() const override { return 0; }
  float KillAbilityPause() const override { return 0; }
  float KillAbilityDuration() const override { return 0; }
  float AbilityChance() const override { return 0; }
  int32_t TopHeroesToSkip() const override { return 3; }
  std::shared_ptr<const config::RatingBossEntry> GetBossById(int32_t) const override { return nullptr; }
  std::map<int32_t, config::RatingBossTier> tiers;
  // Holds the arguments of the latest search only, as each call overwrites it. It is `mutable`
  // because the search is const.
  mutable std::vector<int32_t> asked;
};

// Hero statistics get neutral answers here, because only the choice of the hero to lose matters to
// these tests.
class PickedHeroes final : public model::IHeroesHelper {
 public:
  float GetGildBasedMultiplier(std::int32_t) const override { return 1; }
  double GetStarsMultiplier(std::int32_t) const override { return 1; }
  double GetRarityDPSBonus(std::int32_t) const override { return 0; }
  std::int32_t GetRarityLevelCap(std::int32_t) const override { return 0; }
  generic::Quad GetHeroDPS(std::int32_t, bool) override { return generic::Quad(0); }
  generic::Quad GetHeroDPSWithAllBonuses(std::int32_t) override { return generic::Quad(0); }
  std::vector<std::int32_t> GetHeroesToIncreaseRarity() override { return {}; }
  generic::Quad GetPVPCharacterHP(std::int32_t) const override { return generic::Quad(0); }
  generic::Quad GetTotalMainStatForLevel(std::int32_t, std::int32_t) override { return generic::Quad(0); }
  bool AnyDPSHeroes() const override { return true; }
  generic::Quad GetTotalStatWithAllBonuses(std::int32_t, std::int32_t) override { return generic::Quad(0); }
  // The first living hero not left out.
  std::set<std::int32_t> SelectLostHeroes(std::int32_t skip, std::int32_t count, bool allowDead,
                                          const std::vector<std::int32_t>& except) override {
    // These checks pin what the controller asks for: the skip of 3 comes from `TopHeroesToSkip` in
    // the boss config, and one hero is wanted at a time.
    EXPECT_EQ(skip, 3);
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(allowDead);
    // With the roster 7, 8 the first call gives 7, a call that leaves out 7 gives 8, and a call
    // that leaves out both gives an empty set. The controller must therefore pass on the heroes it
    // has already lost.
    for (std::int32_t hero : roster)
      if (std::find(except.begin(), except.end(), hero) == except.end()) return {hero};
    return {};
  }
  model::DiscordHeroState GetDiscordHeroState() const override { return model::DiscordHeroState::Disabled; }
  bool HasAbilities(const std::vector<std::int32_t>&, const std::set<config::HeroAbilityType>&, bool,
                    bool) const override {
    return false;
  }
  std::vector<std::int32_t> roster{7, 8};
};

class Roster final : public model::IHeroesController {
 public:
  const std::vector<std::int32_t>& BaseHeroes() const override { return base; }
  // Only records the call and disables nobody, so a test can read the hero, the seconds and the
  // multiplier flag afterwards.
  void DisableHero(std::int32_t heroId, double timer, bool useMultiplier) override {
    disabled.push_back({heroId, timer, useMultiplier});
  }
  struct Disabled {
    std::int32_t hero;
    double seconds;
    bool multiplier;
  };
  std::vector<std::int32_t> base;
  std::vector<Disabled> disabled;
};

class Revives final : public core::IHeroesReviveController {
 public:
  // The controller takes this as hours: the test expects 4 * 3600 = 14400 seconds for a disabled
  // hero.
  std::int32_t DefaultDeathTime() const override { return 4; }
  std::int32_t GetReviveCost(double) const override { return 0; }
  std::int32_t GetReviveCostOf(std::int32_t) const override { return 0; }
  std::shared_ptr<net::RequestTask> TryToReviveHeroes(const std::vector<std::int32_t>&,
                                                      const std::vector<std::string>&, std::int64_t,
                                                      std::int64_t) override {
    return nullptr;
  }
};

class RatingBossTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config::testing::FixtureTables constants;
    // Both tables have a header and no rows, so the config is loaded without any constant set by
    // the test.
    constants.Add(config::tables::ConstantsConfigTable, "key;value\n")
        .Add(config::tables::DpsModifiersConfigTable, "starting_level;level_mult;dps_mult\n");
    config::testing::ConfigurePass(global, constants);
    params.GlobalConfig = &global;
    // With this modifier of 4 the tests expect a minimum level of 5, both in the boss search and
    // in the first start request.
    params.SetStartingLevelModifier("test", 4);
    progress.Restore(1, 20, 0, 20);
    controller.NetworkingNotifier = &networking;
    controller.GlobalNotifier = &globalEvents;
    controller.RatingBossConfig = &bosses;
    controller.RequestController = &requests;
    controller.HeroesHelper = &helper;
    controller.HeroesController = &roster;
    controller.HeroesReviveController = &revives;
    controller.ProgressProfile = &progress;
    controller.GameplayParams = &params;
    // All pointers above must be set before this call, and `TearDown` undoes it with `OnDispose`
    // while the notifiers still exist.
    controller.OnInjected();
  }
  void TearDown() override { controller.OnDispose(); }

  // Runs a routine: one step sends, the answer comes, the rest reads it.
  void Exchange(generic::Steps steps, const std::string& answer, bool fail = false) {
    // The routine must pause after its first step with the request already sent. A failed
    // assertion leaves only this helper, so a test that must not go on wraps the call in
    // `ASSERT_NO_FATAL_FAILURE`.
    ASSERT_TRUE(steps.MoveNext());
    ASSERT_FALSE(requests.sent.empty());
    if (fail) {
      requests.FailTask(requests.sent.back());
    } else {
      requests.Answer(requests.sent.back(), answer);
    }
    // Runs the routine to its end, so the controller has read the answer before the test looks at
    // it. The routine must finish by itself, as nothing else breaks this loop.
    while (steps.MoveNext()) {
    }
  }
  // Puts a record into the controller by the session event. The first number is the config id and
  // the second the count of kills, so `{3, 1}` means boss 3 and one kill.
  void ApplySession(RatingBossData data) {
    networking.Notify<model::NetworkingSessionEvents::ApplySessionData<RatingBossData>>(data);
  }

  framework::Notifier<model::INetworkingEvent> networking;
  framework::Notifier<framework::IGlobalEvent> globalEvents;
  config::GlobalConfig global;
  core::GameplayParams params;
  model::ProgressProfile progress;
  Bosses bosses;
  PickedHeroes helper;
  Roster roster;
  Revives revives;
  testing::FakeRequests requests;
  RatingBossController controller;
};

TEST_F(RatingBossTest, TheFirstFightOfAPeriodSaysWhereThePlayerStarted) {
  ASSERT_NE(controller.SearchBosses(), nullptr);
  EXPECT_EQ(controller.SearchBosses()->size(), 2u);
  // Nothing killed yet, player level 20 and minimum level 5. Level 20 reaches the step at 10,
  // which has two bosses.
  EXPECT_EQ(bosses.asked, (std::vector<int32_t>{0, 20, 5}));
  Exchange(controller.StartBattle(2), R"({"rating_boss": {"config_id": 2, "killed": 0}})");
  EXPECT_EQ(requests.sent[0]->ShortUrl, "pvp/rating/start");
  // Comparing the written JSON also proves that no other field is sent. `min_level` goes out while
  // the kill count is 0 and is absent once it is 1.
  EXPECT_EQ(generic::WriteJson(requests.sent[0]->Params), R"({"boss_id":2,"min_level":5})");
  EXPECT_EQ(controller.Data().ConfigId, 2);

  ApplySession(RatingBossData{0, 1});
  Exchange(controller.StartBattle(3), R"({"rating_boss": {"config_id": 3, "killed": 1}})");
  EXPECT_EQ(generic::WriteJson(requests.sent[1]->Params), R"({"boss_id":3})") << "later fights do not";
  EXPECT_EQ(controller.SearchBosses(), nullptr) << "level 20 has not reached the second step";
}

TEST_F(RatingBossTest, KilledHeroesAreDisabledReportedAndSentWithTheResult) {
  Exchange(controller.StartBattle(1), R"({"rating_boss": {"config_id": 1}})");
  // Each pick is left out of the next one, so the roster of two gives 7, then 8, then 0 for
  // nobody.
  EXPECT_EQ(controller.TryToKillHero(), 7);
  EXPECT_EQ(controller.TryToKillHero(), 8);
  EXPECT_EQ(controller.TryToKillHero(), 0) << "nobody is left";
  ASSERT_EQ(roster.disabled.size(), 2u);
  EXPECT_DOUBLE_EQ(roster.disabled[0].seconds, 4 * 3600);
  EXPECT_TRUE(roster.disabled[0].multiplier);
  // The start request and two kill reports make three. The third try found nobody, so it neither
  // disables a hero nor sends a report.
  ASSERT_EQ(requests.sent.size(), 3u) << "one kill report each, none for the failed pick";
  EXPECT_EQ(requests.sent[1]->ShortUrl, "pvp/rating/kill");
  EXPECT_EQ(requests.sent[1]->Params["hero_id"], generic::Json(7));
  EXPECT_EQ(requests.sent[1]->Sync, net::RequestSync::None);

  // The list starts with a hero of its own to show that finishing adds to it and does not replace
  // it.
  auto lost = std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{1});
  Exchange(controller.FinishBattle(VersusOutcome::PlayerSurrendered, lost),
           R"({"pending_heroes": [{"config_id": 7}, {"config_id": 0}, {"name": "x"}, 3],
               "rating_boss": {"config_id": 0, "killed": 1}})");
  // The request carries the controller's own picks, 7 and 8, and a surrender counts as result 1.
  EXPECT_EQ(generic::WriteJson(requests.sent[3]->Params), R"({"result":1,"heroes_loss":[7,8]})");
  // What is added to the list comes from the server's pending heroes and not from the picks, so 8
  // is missing. An id of 0, an entry without an id and an entry that is no object are passed over
  // without failing the rest.
  EXPECT_EQ(*lost, (std::vector<std::int32_t>{1, 7}));
  EXPECT_EQ(controller.Data(), (RatingBossData{0, 1}));
  EXPECT_TRUE(controller.Heroes().empty());
}

TEST_F(RatingBossTest, OnlyAVictorySendsResultZeroAndAFailureKeepsTheRecord) {
  ApplySession(RatingBossData{3, 1});
  // Each outcome is sent and then fails, so the same record must survive three failures in a row.
  // Passing null for the list of lost heroes is allowed here.
  for (VersusOutcome outcome : {VersusOutcome::Victory, VersusOutcome::Defeat, VersusOutcome::PlayerLeft}) {
    Exchange(controller.FinishBattle(outcome, nullptr), "", true);
    EXPECT_EQ(requests.sent.back()->Params["result"],
              generic::Json(outcome == VersusOutcome::Victory ? 0 : 1));
  }
  EXPECT_EQ(controller.Data(), (RatingBossData{3, 1}));
}

TEST_F(RatingBossTest, ARitualOrAStopForgetsTheProgress) {
  ApplySession(RatingBossData{3, 1});
  networking.Notify<model::NetworkingEvents::DarkRitualOccured>(nullptr);
  EXPECT_EQ(controller.Data(), RatingBossData::Default());
  // The record is set again before the second event, because otherwise the check after the stop
  // would pass on what the ritual had already reset.
  ApplySession(RatingBossData{3, 1});
  globalEvents.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{});
  EXPECT_EQ(controller.Data(), RatingBossData::Default());
}

// A start or a report the server refuses is told and stops nothing; the record stays as it was.
TEST_F(RatingBossTest, ARefusedStartOrReportIsToldAndTakesNothing) {
  // The handler below refers to this local vector, so refusals may be raised only while the test
  // body is running.
  std::vector<int> told;
  networking.Subscribe<model::RequestEvents::RequestRefused>(
      generic::Handler<std::shared_ptr<const model::NetworkingException>>::Closure(
          [&](std::shared_ptr<const model::NetworkingException> refusal) {
            told.push_back(refusal->StatusCode);
          }));
  // Like `Exchange`, but the request ends with a status chosen by the test. The refusal is
  // dispatched before the routine goes on, so the routine reads a finished task.
  const auto refuse = [&](generic::Steps steps, int status) {
    ASSERT_TRUE(steps.MoveNext());
    ASSERT_FALSE(requests.sent.empty());
    const net::TaskPtr& task = requests.sent.back();
    model::NetworkingException failure = task->MakeException("refused");
    failure.StatusCode = status;
    task->Fail(failure);
    task->DispatchFailed();
    while (steps.MoveNext()) {
    }
  };
  ApplySession(RatingBossData{0, 1});
  ASSERT_NO_FATAL_FAILURE(refuse(controller.StartBattle(3), 409));
  EXPECT_FALSE(controller.LastTaken());
  // A start that succeeds in between turns `LastTaken` to true, so the false after the refused
  // report belongs to that report and is not left over from the first refusal.
  ASSERT_NO_FATAL_FAILURE(
      Exchange(controller.StartBattle(3), R"({"rating_boss": {"config_id": 3, "killed": 1}})"));
  EXPECT_TRUE(controller.LastTaken());
  ASSERT_NO_FATAL_FAILURE(refuse(controller.FinishBattle(VersusOutcome::Victory, nullptr), 500));
  EXPECT_FALSE(controller.LastTaken());
  EXPECT_EQ(controller.Data().Killed, 1) << "the refused report counts nothing";
  EXPECT_EQ(told, (std::vector<int>{409, 500}));
  EXPECT_EQ(requests.stops, 0);
}

}  // namespace
}  // namespace orvik::features::rating_boss
