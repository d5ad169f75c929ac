/*
 * Checks how GlobalConfig turns the constants and DPS tables into typed values. Tables() builds
 * the two inputs, testing::ConfigurePass feeds them to the config, and the getters and Reports()
 * show the result. A bad or missing key is only reported and leaves a fallback value, whereas a
 * missing table throws and leaves the earlier data in force. Command-line switches can override
 * what the keys say.
 */
#include "config/constants/global_config.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"

namespace orvik::config {
namespace {

using testing::FixtureTables;

// Takes rows only, each ending in a newline, since the header is added here. The DPS rows are the
// same for every test.
FixtureTables Tables(std::string_view constants) {
  FixtureTables tables;
  // The local variable shares its name with the namespace, but a name before :: is looked up among
  // namespaces and types only, so tables:: still reaches the definitions.
  tables.Add(tables::ConstantsConfigTable, "key;value\n" + std::string(constants))
      .Add(tables::DpsModifiersConfigTable, "starting_level;level_mult;dps_mult\n10;25;4\n200;100;10\n");
  return tables;
}

// Compares the whole report, so a text that is only part of a report does not count.
bool Reported(const GlobalConfig& config, std::string_view text) {
  return std::find(config.Reports().begin(), config.Reports().end(), text) != config.Reports().end();
}

TEST(GlobalConfig, UnconfiguredValues) {
  GlobalConfig config;
  EXPECT_EQ(config.BossTimer(), -1);
  EXPECT_EQ(config.XsollaBlocker(), 2147483647);
  EXPECT_EQ(config.DeleteAccountMin(), 2147483647);
  EXPECT_EQ(config.SteamPackId(), 0);
  EXPECT_TRUE(config.LabyrinthBeta());
  EXPECT_TRUE(config.TalentsDisabled());
  EXPECT_FALSE(config.NewbieTasksEnabled());
  EXPECT_EQ(config.FacebookGroupId(), "");
}

TEST(GlobalConfig, ReadsKeysAndReportsEveryMissingOne) {
  GlobalConfig config;
  testing::ConfigurePass(config, Tables("mobs_per_level;10\nboss_timer;12.5\nlabyrinth_beta;2\n"
                                        "dark_ritual_cooldown;3600.0004\nlink_in_offers;Steam, WebGL\n"
                                        "hero_gild_level_threshold;100\nhero_gild_level_period;50\n"
                                        "ios_app_id;123\n"));
  EXPECT_EQ(config.MobsForNextLevel(), 10);
  // An unparsable value becomes 0 and not the -1 that the getter gives before any configuration.
  EXPECT_EQ(config.BossTimer(), 0) << "12.5 is no integer";
  EXPECT_TRUE(Reported(config, "Can not parse constant from int boss_timer"));
  // A missing key is reported and the keys after it are still read.
  EXPECT_TRUE(Reported(config, "Constants do not contain key levels_per_boss"));
  EXPECT_TRUE(Reported(config, "Constants do not contain key steam_pack_id"));
  // This key is absent too, but its absence is not reported.
  EXPECT_FALSE(Reported(config, "Constants do not contain key xsolla_max_anon_spend"));
  EXPECT_EQ(config.IOSAppID(), "123");
  EXPECT_EQ(config.InfluenceForAttach(), -1);
  // The value 2 does not switch the flag on; the reload below shows that 1 does.
  EXPECT_FALSE(config.LabyrinthBeta());
  // The fraction of a millisecond is dropped: 3600.0004 seconds is 3600000.4 ms and gives 3600000.
  EXPECT_EQ(config.DarkRitualCooldown(), generic::TimeSpan::FromMilliseconds(3600000));
  // The list is split at commas, trimmed and put in lower case.
  EXPECT_EQ(config.PlatformsToShowWebLink(), (std::set<std::string>{"steam", "webgl"}));
  // With threshold 100 and period 50, level 250 is past the threshold and on a period, 99 is below
  // the threshold, and 120 is 20 levels past a period.
  EXPECT_TRUE(config.LevelHasGildPointReward(250));
  EXPECT_FALSE(config.LevelHasGildPointReward(99));
  EXPECT_FALSE(config.LevelHasGildPointReward(120));

  ASSERT_EQ(config.HeroDPSMultipliers().size(), 2u);
  const HeroDPSMultiplier& step = config.HeroDPSMultipliers()[0];
  EXPECT_EQ(step.DPSMult, 4);
  // The result is the next multiple of level_mult strictly above the level: 10 gives 25, and 25
  // gives 50. A level below starting_level, here 9, throws.
  EXPECT_EQ(step.GetClosestMultiplierLevel(10), 25);
  EXPECT_EQ(step.GetClosestMultiplierLevel(25), 50);
  EXPECT_THROW(step.GetClosestMultiplierLevel(9), generic::ArgumentError);
  // The next multiple would be 2147483700, beyond the largest int, so -1 is returned instead of an
  // overflowed number.
  EXPECT_EQ(HeroDPSMultiplier(0, 100, 1).GetClosestMultiplierLevel(2147483600), -1);

  // A reload replaces everything, the platforms included.
  testing::ConfigurePass(config, Tables("labyrinth_beta;1\n"));
  EXPECT_TRUE(config.LabyrinthBeta());
  EXPECT_TRUE(config.PlatformsToShowWebLink().empty());
  // The key is absent from the new table, so the value falls to 0 and the earlier 10 does not
  // survive.
  EXPECT_EQ(config.MobsForNextLevel(), 0);
}

TEST(GlobalConfig, SwitchesOverrideTheirKeys) {
  GlobalConfig config;
  config.CommandLineCheck = [](std::string_view name) {
    return name == "--showTalents" || name == "--newbieTasks";
  };
  testing::ConfigurePass(config, Tables("talents_disabled;1\ncaps_disabled;1\n"));
  // The switch beats the key's 1, while caps_disabled, which has no switch here, keeps its 1. The
  // newbie tasks have a switch and no key, and the switch is enough.
  EXPECT_FALSE(config.TalentsDisabled());
  EXPECT_TRUE(config.CapsDisabled());
  EXPECT_TRUE(config.NewbieTasksEnabled());
}

TEST(GlobalConfig, AMissingTableFailsAndKeepsTheDataInForce) {
  GlobalConfig config;
  testing::ConfigurePass(config, Tables("mobs_per_level;10\n"));
  FixtureTables constantsOnly;
  constantsOnly.Add(tables::ConstantsConfigTable, "key;value\nmobs_per_level;3\n");
  try {
    testing::ConfigurePass(config, constantsOnly);
    // Reached only if the pass does not throw, which would otherwise let the test succeed without
    // checking the message.
    FAIL();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Can't find DpsModifiersConfigTable!");
  }
  // The failed pass carried the value 3, so 10 shows that none of it was put in force.
  EXPECT_EQ(config.MobsForNextLevel(), 10);
  EXPECT_THROW(testing::ConfigurePass(config, FixtureTables()), std::runtime_error);
}

}  // namespace
}  // namespace orvik::config
