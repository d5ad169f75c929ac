#include "config/ratings/rating_boss_config.h"

#include <gtest/gtest.h>

#include "../fixtures/fixture_tables.h"
#include "config/abilities/ability_configs.h"
#include "config/abilities/ability_entries.h"
#include "config/definitions/table_kinds.h"

namespace orvik::config {
namespace {

using testing::FixtureTables;

constexpr std::string_view kConstants =
    "key;value\nmax_dodge;0.5\nkill_pause;20\nkill_duration;3\nability_chance;0.25\ntop_heroes_to_skip;2\n";

FixtureTables Bosses(std::string_view rows, std::string_view constants = kConstants) {
  FixtureTables tables;
  tables
      .Add(tables::RatingBossConfigTable,
           "id;settingid;mobid;iconid;difficulty;hp;armor;dodge;pos_id;level;bottles;points;power;ishidden;"
           "isenabled\n" +
               std::string(rows))
      .Add(tables::RatingBossConstantsConfigTable, constants);
  return tables;
}

// The fixed cells include mob 7, the id that MobsStandIn knows, and a dodge of 25, which is read
// as percent and comes out as 0.25.
std::string Row(int id, int level, std::string_view difficulty, int enabled = 1) {
  return std::to_string(id) + ";1;7;i;" + std::string(difficulty) + ";1e3;4;25;1;" + std::to_string(level) +
         ";50;9;3;0;" + std::to_string(enabled) + "\n";
}

class MobsStandIn final : public IMobsConfig {
 public:
  std::shared_ptr<const MobEntry> GetEntry(int32_t id) const override { return id == 7 ? mob : nullptr; }
  std::vector<std::shared_ptr<const MobEntry>> GetAllEntries() const override { return {mob}; }
  std::shared_ptr<const MobEntry> mob = std::make_shared<MobEntry>();
};

// Gives -1 for no tier. The front boss can speak for its tier because the bosses of one tier share
// a level.
int LevelOf(const RatingBossTier* tier) { return tier == nullptr ? -1 : tier->front()->Level; }

TEST(RatingBossConfig, OffersTheStepAfterTheKilledOnesOnceThePlayerReachesIt) {
  RatingBossConfig config;
  testing::ConfigurePass(config, Bosses(Row(1, 120, "1") + Row(2, 10, "1") + Row(3, 50, "1")));
  // The levels sort to 10, 50, 120 whatever the row order. With none killed, a minimum of 20
  // passes over 10 and offers 50. With two killed the next step is 120, which a player at 100 has
  // not reached, and after three nothing is left.
  const struct {
    int killed, current, min, level;
  } cases[] = {{0, 60, 20, 50},  {0, 60, 5, 10},  {0, 5, 0, -1},  {2, 100, 0, -1},
               {2, 120, 0, 120}, {3, 500, 0, -1}, {1, 50, 0, 50}, {-1, 60, 200, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(LevelOf(config.SearchBosses(c.killed, c.current, c.min)), c.level)
        << c.killed << " " << c.current << " " << c.min;
  }
}

TEST(RatingBossConfig, GradesEachStepByDifficultyAndLeavesOutDisabledBosses) {
  MobsStandIn mobs;
  RatingBossConfig config;
  config.MobsConfig = &mobs;
  // Boss 4 has the lowest difficulty but is disabled, so grade 0 goes to boss 2 at 0.5. The short
  // row 5 is dropped without failing the pass.
  testing::ConfigurePass(config, Bosses(Row(1, 10, "2.0") + Row(2, 10, "0.5") + Row(3, 10, "1.0") +
                                        Row(4, 10, "0.1", 0) + "5;1;7;short\n"));
  const RatingBossTier* tier = config.SearchBosses(0, 10, 0);
  ASSERT_NE(tier, nullptr);
  ASSERT_EQ(tier->size(), 3u);
  EXPECT_EQ((*tier)[0]->ID, 2);
  EXPECT_EQ(config.GetBossById(1)->DifficultyGrade, 2);
  EXPECT_EQ(config.GetBossById(2)->DifficultyGrade, 0);
  EXPECT_EQ(config.GetBossById(3)->DifficultyGrade, 1);
  EXPECT_EQ(config.GetBossById(4), nullptr);
  EXPECT_EQ(config.GetBossById(5), nullptr);
  const auto boss = config.GetBossById(3);
  EXPECT_DOUBLE_EQ(boss->Dodge, 0.25);
  EXPECT_EQ(boss->BottlesCost, 50);
  EXPECT_EQ(boss->MobEntry, mobs.mob);
  EXPECT_DOUBLE_EQ(config.MaxDodge(), 0.5);
  EXPECT_FLOAT_EQ(config.AbilityChance(), 0.25f);
  EXPECT_EQ(config.TopHeroesToSkip(), 2);
}

TEST(RatingBossConfig, MissingTablesAndConstantsFailAndKeepThePreviousBosses) {
  RatingBossConfig config;
  testing::ConfigurePass(config, Bosses(Row(1, 10, "1")));
  FixtureTables constantsOnly;
  constantsOnly.Add(tables::RatingBossConstantsConfigTable, kConstants);
  try {
    testing::ConfigurePass(config, constantsOnly);
    FAIL() << "passed without bosses";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Could not find rating boss table!");
  }
  // Both constants tables lack four of the five keys, and the second also has a max_dodge that is
  // no number.
  EXPECT_ANY_THROW(testing::ConfigurePass(config, Bosses(Row(2, 10, "1"), "key;value\nmax_dodge;0.5\n")));
  EXPECT_ANY_THROW(testing::ConfigurePass(config, Bosses(Row(2, 10, "1"), "key;value\nmax_dodge;x\n")));
  EXPECT_TRUE(config.GetBossById(1));
  EXPECT_FALSE(config.GetBossById(2));
}

}  // namespace
}  // namespace orvik::config
