// The result figures that a siege battle's end shows: this attack's damage as a share of the boss's
// hit points, with no share for a boss whose card has none and no figures for an unknown boss.
#include "features/sieges/commands/siege_battle_commands.h"

#include <gtest/gtest.h>

#include "../../config/fixtures/fixture_tables.h"
#include "../battler/support/battler_world.h"
#include "config/definitions/table_kinds.h"
#include "config/sieges/boss_siege_config.h"
#include "features/battler/controller/battler_controller_interface.h"

namespace orvik::features::sieges {
namespace {

// Runs CreateResultData with 250 damage against three boss ids and checks both the figures it
// returns and the boss entry it hands back. The bosses come from the siege tables and their hit
// points from the battler world, joined through heroid, so the call needs both configs. One entry
// variable goes through all three calls, so each call has to overwrite what the one before left in
// it.
TEST(SiegeResultFigures, AreTheDamagesShareOfTheBossesHitPoints) {
  battler::testing::BattlerWorld world(
      "900;;;;hero;0;0;10;50;;;;1000;10;10;10;10;10;0;1;BOSS_A;0;\n"
      "901;;;;hero;0;0;10;50;;;;0;10;10;10;10;10;0;1;BOSS_B;0;\n",
      "");
  config::testing::FixtureTables tables;
  tables.Add(config::tables::BossSiegePlaceRewardsConfigTable, "id;place;loot;ishidden;isenabled\n")
      .Add(config::tables::BossSiegeConfigTable, "id\n")
      .Add(config::tables::BossSiegeBossesConfigTable,
           "id;bossname;bosstype;players;heroid;points;ishidden;isenabled\n8;A;1;30;900;500;0;1\n"
           "9;B;1;30;901;500;0;1\n")
      .Add(config::tables::BossSiegeGenerationConfigTable,
           "bosstype;generationtime;generationduration;isenabled\n")
      .Add(config::tables::BossSiegeScoreRewardsConfigTable, "id;score;loot;ishidden;isenabled\n")
      .Add(config::tables::ConstantsConfigTable, "key;value\n")
      .Add(config::tables::BossSiegeWeeksConfigTable, "id;week;isenabled\n");
  config::BossSiegeConfig sieges;
  config::testing::ConfigurePass(sieges, tables);

  std::shared_ptr<const config::BossSiegeBossEntry> entry;
  auto figures = SwitchToSiegeReplayCommand::CreateResultData(250, 8, sieges, world.battlerConfig, entry);
  ASSERT_TRUE(figures);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(figures->Hp, 250);
  // Boss 8 fights as hero 900, who has 1000 hit points: 250 / 1000 * 100 = 25, so the share is a
  // percentage and not a fraction of one.
  EXPECT_FLOAT_EQ(figures->HpPercent, 25.0f);
  EXPECT_EQ(figures->HpTotal, 0) << "a replay has no total";

  figures = SwitchToSiegeReplayCommand::CreateResultData(250, 9, sieges, world.battlerConfig, entry);
  ASSERT_TRUE(figures);
  EXPECT_FLOAT_EQ(figures->HpPercent, 0.0f)
      << "a boss of no hit points shows no share, not a division by zero";

  // No row has id 77. The entry still holds boss 9 from the call before, so the null below shows
  // that a failed lookup clears it.
  EXPECT_FALSE(SwitchToSiegeReplayCommand::CreateResultData(250, 77, sieges, world.battlerConfig, entry));
  EXPECT_EQ(entry, nullptr);
}

}  // namespace
}  // namespace orvik::features::sieges
