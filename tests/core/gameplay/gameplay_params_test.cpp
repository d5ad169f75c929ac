/*
 * Exercises the gameplay parameters that join config constants, modifier contributions and an
 * optional world map entry, then the levels built from them and the server clock. The fixture
 * loads two small config tables and injects them, so the expected numbers come from those rows
 * unless a map entry overrides them. The last test uses no fixture: it drives a virtual clock and
 * server time reports through a notifier.
 */
#include "core/gameplay/gameplay_params.h"

#include <gtest/gtest.h>

#include "../../config/fixtures/fixture_tables.h"
#include "config/constants/global_config.h"
#include "config/definitions/table_kinds.h"
#include "config/levels/level_entries.h"
#include "core/gameplay/date_time_provider.h"
#include "framework/events/notifier.h"
#include "generic/time/clock.h"
#include "model/events/networking_events.h"
#include "model/world_map/world_map_event_entry.h"

namespace orvik::core {
namespace {

class GameplayParamsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config::testing::FixtureTables tables;
    tables
        .Add(config::tables::ConstantsConfigTable,
             "key;value\nboss_timer;30\nmobs_per_level;10\nlevels_per_boss;5\n"
             "primal_mob_probability;0.25\ntreasure_chest_probability;0.5\n")
        .Add(config::tables::DpsModifiersConfigTable, "starting_level;level_mult;dps_mult\n10;25;4\n");
    // The config is filled before OnInjected runs, so the parameters find the constants already
    // there when they set up their defaults.
    config::testing::ConfigurePass(globalConfig, tables);
    params.GlobalConfig = &globalConfig;
    params.OnInjected();
  }

  // Builds a map entry whose two counts the caller picks. The ID, the timer and the boss list are
  // fixed, and the tests look for them to tell an entry's values from the defaults.
  std::shared_ptr<model::WorldMapEventEntry> Entry(std::int32_t mobs, std::int32_t levelsPerBoss) {
    model::WorldMapEventFields f;
    f.ID = 77;
    f.Timer = 12.5F;
    f.MobsForNextLevel = mobs;
    f.LevelsPerBoss = levelsPerBoss;
    f.Bosses = {3};
    return std::make_shared<model::WorldMapEventEntry>(f);
  }

  config::GlobalConfig globalConfig;
  GameplayParams params;
};

TEST_F(GameplayParamsTest, ConfigValuesCombineWithTheirContributions) {
  EXPECT_EQ(params.BossTimer(), 30);
  params.SetBossTimerModifier("science_boss_time_increase", -45);
  // 30 - 45 would be -15, and the timer is held at zero.
  EXPECT_EQ(params.BossTimer(), 0);
  EXPECT_DOUBLE_EQ(params.PrimalMobProbability(), 0.25);
  params.SetPrimalMobProbabilityModifier("a", 0.25);
  EXPECT_DOUBLE_EQ(params.PrimalMobProbability(), 0.5);
  EXPECT_EQ(params.StartingLevel(), 1);
  params.SetStartingLevelModifier("a", 250000);
  // 1 + 250000 passes the highest level, so 100000 is returned.
  EXPECT_EQ(params.StartingLevel(), 100000);

  // Each ability type sums its own table.
  params.SetAbilityDurationModifier("a", config::AbilityType::AutoClicks, 2.5F);
  params.SetAbilityDurationModifier("b", config::AbilityType::AutoClicks, 1.0F);
  EXPECT_FLOAT_EQ(params.GetAbilityDurationModifiers(config::AbilityType::AutoClicks), 3.5F);
  EXPECT_FLOAT_EQ(params.GetAbilityDurationModifiers(config::AbilityType::GoldIncrease), 0.0F);

  params.Reset();
  EXPECT_EQ(params.BossTimer(), 30);
  EXPECT_EQ(params.StartingLevel(), 1);
  EXPECT_FLOAT_EQ(params.GetAbilityDurationModifiers(config::AbilityType::AutoClicks), 0.0F);
}

TEST_F(GameplayParamsTest, MobsPerLevelPassThroughTheReduction) {
  struct Case {
    std::int32_t reduction, current, expected;
  } cases[] = {{9, 10, 1}, {3, 10, 7}, {-2, 10, 12}};
  // The reduction is subtracted from the mob count and the result stays at 1 or more. A reduction
  // of 3 turns 10 into 7, and a negative one adds mobs: 10 - (-2) = 12. Each round overwrites the
  // same key, so the cases do not add up.
  for (const auto& c : cases) {
    params.SetLevelMobCountModifier("artifact", c.reduction);
    // Despite its name the call returns the count left after the reduction, not the reduction
    // itself.
    EXPECT_EQ(params.GetLevelReduction(c.current), c.expected) << c.reduction;
    EXPECT_EQ(params.MobsForNextLevel(true), c.expected) << c.reduction;
    // With false the contributions are ignored and the configured 10 comes back.
    EXPECT_EQ(params.MobsForNextLevel(false), 10);
  }
}

TEST_F(GameplayParamsTest, AnEntryRedefinesTheMapAndNoneReturnsItToTheDefaults) {
  EXPECT_EQ(params.MaxLevels(), 100000);
  EXPECT_EQ(params.LevelsPerBoss(), 5);
  // A null entry with a level changes just the level setting here, as the map is already on its
  // defaults.
  params.SetMapParams(nullptr, 4);
  EXPECT_EQ(params.CurrentLevelSetting(), 4);

  // No level is passed, so the 4 set before must survive. The entry's 0 mobs and -3 levels per
  // boss are both raised to 1, which keeps a level finishable and the boss step above zero.
  params.SetMapParams(Entry(0, -3), std::nullopt);
  EXPECT_EQ(params.CurrentLevelSetting(), 4);
  EXPECT_EQ(params.CustomLevelMapEntryID(), 77);
  EXPECT_EQ(params.MobsForNextLevel(false), 1);
  EXPECT_EQ(params.LevelsPerBoss(), 1);
  EXPECT_FLOAT_EQ(params.CustomLevelProgressTimer(), 12.5F);
  ASSERT_TRUE(params.OverrideBosses().has_value());
  EXPECT_EQ(*params.OverrideBosses(), std::vector<std::int32_t>{3});
  EXPECT_FALSE(params.PrimalMobsEnabled());

  params.SetMapParams(nullptr, std::nullopt);
  EXPECT_EQ(params.CurrentLevelSetting(), 4);
  EXPECT_EQ(params.CustomLevelMapEntryID(), 0);
  EXPECT_EQ(params.MobsForNextLevel(false), 10);
  EXPECT_FALSE(params.OverrideBosses().has_value());
  EXPECT_TRUE(params.PrimalMobsEnabled());
  EXPECT_FLOAT_EQ(params.CustomLevelProgressTimer(), 0.0F);
}

TEST_F(GameplayParamsTest, BeforeInjectionOnlyTheLevelSettingIsKept) {
  GameplayParams fresh;
  // Without OnInjected the entry is ignored, so its ID and its 3 mobs never show up, while level 9
  // is still stored.
  fresh.SetMapParams(Entry(3, 3), 9);
  EXPECT_EQ(fresh.CurrentLevelSetting(), 9);
  EXPECT_EQ(fresh.CustomLevelMapEntryID(), 0);
  EXPECT_EQ(fresh.MobsForNextLevel(false), 0);
}

TEST_F(GameplayParamsTest, NewLevelsAreBossLevelsWhereBossesStandUnlessForcedNormal) {
  // Level 15 is a multiple of the 5 levels per boss, so a boss stands there. Its progress starts
  // at the full boss timer of 30.
  auto boss = model::GetNewLevel(params, 15, true, false);
  EXPECT_TRUE(boss->IsBossLevel());
  EXPECT_FLOAT_EQ(boss->Progress(), 30.0F);
  // The last argument forces a normal level at the same number, whose target is the 10 mobs of the
  // config.
  auto normal = model::GetNewLevel(params, 15, true, true);
  EXPECT_FALSE(normal->IsBossLevel());
  EXPECT_FLOAT_EQ(normal->Target(), 10.0F);
  params.SetLevelMobCountModifier("a", 50);
  // Level 16 is no boss level, and 10 - 50 mobs is held at 1.
  EXPECT_FLOAT_EQ(model::GetNewLevel(params, 16, true, false)->Target(), 1.0F);
}

TEST(DateTimeProviderTest, ServerTimeRunsOnByRealTimeAndEachReportReanchorsIt) {
  generic::VirtualClock clock;
  framework::Notifier<model::INetworkingEvent> networking;
  DateTimeProvider provider;
  provider.Clock = &clock;
  provider.NetworkingNotifier = &networking;
  provider.OnInjected();
  EXPECT_FALSE(provider.Initialized());

  const generic::DateTime t(2024, 5, 6, 10, 0);
  // Time that passes before the first report must not count: the result below is t plus 12.5
  // seconds, without these 3.
  clock.Advance(generic::TimeSpan::FromSeconds(3));
  networking.Notify<model::NetworkingEvents::ServerTimeReceived>(t, true);
  EXPECT_TRUE(provider.Initialized());
  clock.Advance(generic::TimeSpan::FromSeconds(12.5));
  EXPECT_EQ(provider.OnlineSyncTime(), t + generic::TimeSpan::FromSeconds(12.5));

  const generic::DateTime later(2024, 5, 6, 11, 0);
  // The new report replaces the running time instead of adding to it. The session start moves to
  // it as well, while the first session time keeps the first report.
  networking.Notify<model::NetworkingEvents::ServerTimeReceived>(later, true);
  EXPECT_EQ(provider.OnlineSyncTime(), later);
  EXPECT_EQ(provider.StartSessionTime(), later);
  EXPECT_EQ(provider.FirstSessionTime(), t);
  provider.OnDispose();
}

}  // namespace
}  // namespace orvik::core
