/*
 * Checks how a clan's science reaches the rest of the game: the clicker's modifiers, the loot
 * statistics, the gameplay parameters and the clan profile. Records come in by two paths, the
 * session notifications sent by ApplySession and the server answers fed in by Respond, and the
 * tests then read the places the controller writes to. The statistics, the profile and the
 * controller are wired in that order, each with its dependencies set before its OnInjected. Time
 * is split between a server clock for locks and days, a device clock for notifications and an
 * executor stepped by hand.
 */
#include "features/clan_science/science_controller.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "../../config/fixtures/fixture_tables.h"
#include "../support/service_fakes.h"
#include "config/constants/global_config.h"
#include "config/definitions/table_kinds.h"
#include "config/science/sciences_config.h"
#include "core/clicker/clicker_stats.h"
#include "core/gameplay/gameplay_params.h"
#include "framework/events/notifier.h"
#include "generic/time/clock.h"
#include "model/clans/clan_profile.h"
#include "model/events/global_events.h"
#include "model/events/networking_events.h"
#include "model/events/networking_session_events.h"
#include "model/events/science_events.h"
#include "model/players/user_profile.h"
#include "model/session/clicker_session_data.h"
#include "model/stats/loot_stats.h"

namespace orvik::features::clan_science {
namespace {

using config::Element;
using config::StatType;
using generic::DateTime;
using generic::Quad;
using model::NetworkingSessionEvents;

// Keeps the last DPS multiplier written under each key, whatever its element. Reading a key that
// was never written gives 0, the same as the neutral value.
class RecordedLootStats final : public model::ILootStats {
 public:
  void NeedRecalculate() override {}
  void SetPVPHPMultiplier(const std::string&, double) override {}
  void SetDPSMultiplier(const std::string& key, config::Element, double value) override { dps[key] = value; }
  generic::Quad LootBonus(config::LootType) const override { return generic::Quad(0); }
  std::map<std::string, double> dps;
};

// Counts how often each event is raised, which the values alone cannot show when the same one is
// sent twice.
struct Counter : generic::Tracked {
  int timers = 0, seeds = 0, souls = 0;
  void OnTimers() { ++timers; }
  void OnSeed() { ++seeds; }
  void OnSouls() { ++souls; }
};

class ScienceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The smallest tables these tests need: a click damage of 1 and a DPS table with a header but
    // no rows.
    config::testing::FixtureTables constants;
    constants.Add(config::tables::ConstantsConfigTable, "key;value\ndefaut_click_damage;1\n")
        .Add(config::tables::DpsModifiersConfigTable, "starting_level;level_mult;dps_mult\n");
    config::testing::ConfigurePass(global, constants);
    stats.GameplayNotifier = &gameplayEvents;
    stats.GlobalNotifier = &globalEvents;
    stats.GlobalConfig = &global;
    stats.OnInjected();
    params.GlobalConfig = &global;
    profile.NetworkingNotifier = &networking;
    profile.OnInjected();
    generic::SetRoutineClock(&routineClock);

    controller.ScienceNotifier = &scienceEvents;
    controller.NetworkingNotifier = &networking;
    controller.GlobalNotifier = &globalEvents;
    controller.SciencesConfig = &sciences;
    controller.RoutineExecutor = &executor;
    controller.Clock = &device;
    controller.RequestController = &requests;
    controller.RealmsController = &realms;
    controller.LootStats = &lootStats;
    controller.UserProfile = &profile;
    controller.ClickerStats = &stats;
    controller.GameplayParams = &params;
    controller.ClanProfile = &clan;
    controller.OnInjected();
    // The counter subscribes after OnInjected, so events raised while the controller starts up are
    // not counted.
    scienceEvents.Subscribe<model::ScienceEvents::TimersUpdated>(&counter, &Counter::OnTimers);
    scienceEvents.Subscribe<model::ScienceEvents::SeedUpdated>(&counter, &Counter::OnSeed);
    scienceEvents.Subscribe<model::ScienceEvents::SoulsModifierUpdated>(&counter, &Counter::OnSouls);
  }
  void TearDown() override {
    // The controller is disposed first, then the routines it may have left are stopped, and the
    // global clock goes last, since routines may still use it until then.
    controller.OnDispose();
    executor.StopAll();
    generic::SetRoutineClock(nullptr);
  }

  // Applies a session reply the way the session controller hands it on: the player first, then the
  // member's science and the clan's modifiers.
  void ApplySession(const std::string& privacy, const std::string& extra) {
    // The privacy is pasted in as a bare JSON number. The extra text follows the closed profile
    // directly, so it must be empty or begin with a comma, as ClanModifiers does.
    const std::string text =
        R"({"state": {"data": {"usr_data": {}}, "created_at": "2026-04-01T00:00:00Z", "heroes": [], "base_heroes": [], "items": []},
          "offers": [], "pvp_abilities": {}, "profile": {"id": "p", "realm_id": 1, "clan_info": {"id": "c", "name": "Moles", "privacy": )" +
        privacy + "}}" + extra + "}";
    auto session = model::ClickerSessionData::Parse(generic::ParseJson(text));
    ASSERT_NE(session, nullptr);
    // The clan's privacy travels with the player. The controller's treatment of the modifiers
    // depends on it, as the test with privacy 4 shows, so sending the modifiers first would judge
    // them by an older state.
    networking.Notify<NetworkingSessionEvents::ApplySessionData<model::Player>>(*session->PlayerRecord);
    // A session without a science record still sends one, holding the defaults.
    networking.Notify<NetworkingSessionEvents::ApplySessionData<model::UserScience>>(
        session->UserScience.value_or(model::UserScience()));
    networking.Notify<NetworkingSessionEvents::UpdateScienceModifiers>(session->ScienceModifiers);
  }

  // Recalculates before reading, so the value includes modifiers written since the last call.
  Quad Stat(StatType stat) {
    stats.Recalculate();
    return stats.GetStatValue(stat, Element::Neutral);
  }

  void Respond(const std::string& text) { requests.ProcessCallbacks(generic::ParseJson(text)); }

  config::GlobalConfig global;
  config::SciencesConfig sciences;
  framework::Notifier<model::IGameplayEvent> gameplayEvents;
  framework::Notifier<framework::IGlobalEvent> globalEvents;
  framework::Notifier<model::INetworkingEvent> networking;
  framework::Notifier<model::IScienceEvent> scienceEvents;
  core::ClickerStats stats;
  core::GameplayParams params;
  RecordedLootStats lootStats;
  model::UserProfile profile;
  model::ClanProfile clan;
  testing::FakeServerClock server;
  testing::FakeRealms realms{server};
  testing::FakeRequests requests;
  generic::VirtualClock device{DateTime(2026, 4, 1, 15, 0)};
  generic::ManualRoutineClock routineClock;
  generic::RoutineRunner executor;
  ScienceController controller;
  Counter counter;
};

// The gold is given as a string here and as a number in the repeated record further down, and both
// must parse to 2.5. The boss time is far beyond 32 bits, for the test of its limit.
constexpr const char* ClanModifiers =
    R"(, "science_modifiers": {"mod_crit_damage": 25, "mod_crit_chance": 5, "mod_gold": "2.5", "mod_dps": 40,
         "mod_bosstime": 1e12, "mod_science_points": 50, "unlock_arena": 1, "unlock_royal_hunt": 2})";

TEST_F(ScienceTest, TheSessionsScienceChangesTheClickersModifiers) {
  // The values before the session are taken as the baseline, so the test does not depend on the
  // clicker's defaults.
  const Quad critBefore = Stat(StatType::CritMultiplier);
  const Quad chanceBefore = Stat(StatType::CritChance);
  ApplySession("1", ClanModifiers);
  // The record holds percentages that are turned into different forms: 25 becomes the factor 1 +
  // 25 / 100 = 1.25, while 5 becomes the plain share 0.05, which is added to the chance. The gold
  // is already a factor and stays 2.5.
  EXPECT_EQ(stats.GetModifierValue("science_crit_damage_multiplier"), Quad(1.25));
  EXPECT_EQ(stats.GetModifierValue("science_crit_chance_multiplier"), Quad(0.05));
  EXPECT_EQ(stats.GetModifierValue("science_gold_increase_multiplier"), Quad(2.5));
  EXPECT_EQ(Stat(StatType::CritMultiplier), critBefore * Quad(1.25));
  EXPECT_EQ(Stat(StatType::CritChance), chanceBefore + Quad(0.05));
  // The DPS entry is a share without the leading 1, so 40 becomes 0.4. The science points do get
  // it: 50 becomes 1.5.
  EXPECT_DOUBLE_EQ(lootStats.dps["science_dps_multiplier"], 0.4);
  EXPECT_TRUE(controller.IsArenaEnabled());
  EXPECT_FALSE(controller.IsHuntEnabled()) << "only 1 unlocks";
  EXPECT_DOUBLE_EQ(params.ScienceUpgradeMultiplier(), 1.5);

  // Leaving the clan writes the neutral entries back.
  networking.Notify<model::NetworkingEvents::PlayerLeftClan>();
  // Neutral differs by entry: 1 for a factor, but 0 for the DPS share.
  EXPECT_EQ(stats.GetModifierValue("science_crit_damage_multiplier"), Quad(1));
  EXPECT_EQ(Stat(StatType::CritMultiplier), critBefore);
  EXPECT_DOUBLE_EQ(lootStats.dps["science_dps_multiplier"], 0);
  EXPECT_FALSE(controller.IsArenaEnabled());
}

// Privacy 4 marks the dead clan. Its science has no effect, yet the record is still there to be
// shown: the bonuses return the raw 40 and 2.5, not the neutral entries and not the converted 0.4.
TEST_F(ScienceTest, ADeadClanGetsTheDefaultEntriesButKeepsItsRecord) {
  ApplySession("4", ClanModifiers);
  EXPECT_EQ(stats.GetModifierValue("science_crit_damage_multiplier"), Quad(1));
  EXPECT_EQ(stats.GetModifierValue("science_gold_increase_multiplier"), Quad(1));
  EXPECT_DOUBLE_EQ(lootStats.dps["science_dps_multiplier"], 0);
  EXPECT_FALSE(controller.IsArenaEnabled());
  const model::ClanBonusInfo bonuses = controller.GetScienceBonuses();
  EXPECT_DOUBLE_EQ(bonuses.DPSBonus, 40);
  EXPECT_DOUBLE_EQ(bonuses.GoldBonus, 2.5);
}

TEST_F(ScienceTest, TheSameRecordAgainAppliesNothing) {
  ApplySession("1", ClanModifiers);
  // Removing the entry behind the controller's back makes a second write visible. A removed entry
  // reads as 0, which differs from both the science's 2.5 and the neutral 1.
  stats.RemoveModifier("science_gold_increase_multiplier");
  Respond(
      std::string(R"({"science_modifiers": {"mod_crit_damage": 25, "mod_crit_chance": 5, "mod_gold": 2.5,)") +
      R"( "mod_dps": 40, "mod_bosstime": 1e12, "mod_science_points": 50, "unlock_arena": 1,)" +
      R"( "unlock_royal_hunt": 2}})");
  EXPECT_EQ(stats.GetModifierValue("science_gold_increase_multiplier"), Quad(0)) << "not written again";
  // An empty record is a change from the stored one, so it is applied: every field falls to its
  // default and the gold factor is written again, now as 1.
  Respond(R"({"science_modifiers": {}})");
  EXPECT_EQ(controller.Modifiers(), *model::ScienceModifiers::Default());
  EXPECT_EQ(stats.GetModifierValue("science_gold_increase_multiplier"), Quad(1));
}

TEST_F(ScienceTest, TheBossTimeIsHeldToTheIntegerRange) {
  ApplySession("1", ClanModifiers);
  // The science adds the largest 32-bit count of seconds to the config's timer (0 here).
  ASSERT_EQ(global.BossTimer(), 0);
  // The record's 1e12 seconds do not fit in 32 bits and are cut to 2147483647. With the config's
  // timer at 0, the sum is the science's part alone and does not overflow.
  EXPECT_EQ(params.BossTimer(), std::numeric_limits<std::int32_t>::max());
  Respond(R"({"science_modifiers": {"mod_bosstime": 12.9}})");
  EXPECT_EQ(params.BossTimer(), 12) << "truncated toward zero";
}

TEST_F(ScienceTest, TheSeedAndTheSoulsMultiplierComeFromAnyAnswer) {
  Respond(R"({"science_seed": 17})");
  Respond(R"({"science_seed": 17})");
  EXPECT_EQ(controller.Seed(), 17);
  EXPECT_EQ(counter.seeds, 2) << "raised even for the same seed";
  // A seed that is not a number falls back to 1 rather than keeping the former 17.
  Respond(R"({"science_seed": "x"})");
  EXPECT_EQ(controller.Seed(), 1);
  Respond(R"({"science_souls_multiplier": 3})");
  Respond(R"({"science_souls_multiplier": 3})");
  EXPECT_EQ(controller.SoulsCostModifier(), 3);
  EXPECT_EQ(counter.souls, 1) << "raised only for a change";
  // Stopping the game returns both values to their starting state, which is 1 for the seed but 0
  // for the souls modifier.
  globalEvents.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{});
  EXPECT_EQ(controller.Seed(), 1);
  EXPECT_EQ(controller.SoulsCostModifier(), 0);
}

TEST_F(ScienceTest, ALockRunsOutAndTheDailySkipsAreForgotten) {
  // The realm's day begins at 03:00 UTC with this offset. The two skip times in this test lie one
  // second on either side of that moment, at 03:00:01 and 02:59:59.
  realms.offset = 3;
  server.now = DateTime(2026, 4, 1, 12, 0);
  Respond(R"({"user_science": {"points": 40, "locked": true, "skipped": 3,
              "skipped_at": "2026-04-01T03:00:01Z", "timer_till": "2026-04-01T12:10:00Z"}})");
  EXPECT_FALSE(controller.CanUpgrade());
  EXPECT_EQ(controller.Data().Skipped, 3) << "skipped one second after the realm's day began";
  EXPECT_DOUBLE_EQ(controller.Timer(), 600);
  ASSERT_TRUE(clan.ScienceNotificationAt().has_value());
  // The 600 seconds left on the server are added to the device's 15:00, giving 15:10.
  EXPECT_EQ(*clan.ScienceNotificationAt(), DateTime(2026, 4, 1, 15, 10));
  EXPECT_EQ(controller.StatisticsPoints(), 40);

  // Exactly the end of the lock, where the time left is 0 and the lock counts as over.
  server.now = DateTime(2026, 4, 1, 12, 10);
  const int before = counter.timers;
  EXPECT_EQ(controller.Timer(), 0);
  EXPECT_EQ(controller.Timer(), 0);
  EXPECT_EQ(counter.timers, before) << "the update waits a frame";
  // Two steps are run so that a second update, had each of the two reads queued its own, would
  // have the chance to show in the count.
  executor.Step();
  executor.Step();
  EXPECT_EQ(counter.timers, before + 1) << "once, however often the timer is read";
  EXPECT_TRUE(controller.CanUpgrade());

  // A skip made one second before the realm's day began is forgotten.
  Respond(R"({"user_science": {"skipped": 2, "skipped_at": "2026-04-01T02:59:59Z"}})");
  EXPECT_EQ(controller.Data().Skipped, 0);
  // The new record has no lock, so the notification planned for the earlier one is withdrawn too.
  EXPECT_FALSE(clan.ScienceNotificationAt().has_value());
}

TEST_F(ScienceTest, ALockWithoutItsEndIsLiftedAtOnce) {
  Respond(R"({"user_science": {"locked": true}})");
  // No frame is stepped first, so the lock must already be gone when the answer has been handled
  // or at the latest when CanUpgrade is asked.
  EXPECT_TRUE(controller.CanUpgrade());
}

// The sciences config is never filled in this fixture, so no tree can be found in it. The level is
// 0 both before a record arrives and when the record names tree 99.
TEST_F(ScienceTest, TheMinimumJoinLevelComesFromTheHighestTree) {
  EXPECT_EQ(controller.CalculateMinJoinLevel(), 0);
  Respond(R"({"science_modifiers": {"max_tree_id": 99}})");
  EXPECT_EQ(controller.CalculateMinJoinLevel(), 0) << "a tree the config lacks";
}

}  // namespace
}  // namespace orvik::features::clan_science
