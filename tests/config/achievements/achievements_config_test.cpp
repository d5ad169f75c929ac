/*
 * Checks how achievements, stats, badges and the storefront table are joined into one config.
 * Tables() builds the four inputs around a fixed achievement list, so a test varies just the stat
 * rows, the badge rows and the presence of the storefront table. Stats gather achievements into
 * chains ordered by goal, and badges and achievements link to each other. Later tests cover
 * reloads and failed passes, then validate achievement rows directly, without a config.
 */
#include "config/achievements/achievements_config.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "../fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"
#include "config/tables/validation_exception.h"
#include "generic/csv/csv.h"

namespace orvik::config {
namespace {

using testing::FixtureTables;

constexpr std::string_view kAchievementsHeader =
    "id;nameid;descrid;iconid;type;value;rewardtype;rewardvalue;ishidden;isenabled\n";

// Gold chain 1: 11 and 10 (listed out of goal order); 12 is disabled, 13 of the undefined type 14;
// levels 30 and 31; hero set 20.
constexpr std::string_view kAchievements =
    "11;N;D;i;1;1e6;1;0.5;0;1\n"
    "10;N;D;i;1;1000;1;0.1;0;1\n"
    "12;N;D;i;1;10;1;0.1;0;0\n"
    "13;N;D;i;14;10;1;0.1;0;1\n"
    "31;N;D;i;3;50;3;2;0;1\n"
    "30;N;D;i;3;10;3;1;0;1\n"
    "20;N;D;i;20;5;1;0.1;0;1\n";

// Rows are given without headers. With no badge rows the badge table is still present, holding
// just its header.
FixtureTables Tables(std::string_view stats, std::string_view badges = "", bool withSteam = true) {
  FixtureTables tables;
  tables.Add(tables::AchievementsConfigTable, std::string(kAchievementsHeader) + std::string(kAchievements));
  tables.Add(tables::StatsAchievementsConfigTable, "id;achievements;content\n" + std::string(stats));
  tables.Add(tables::BadgesConfigTable,
             "id;nameid;descrid;iconid;achievementid;ishidden;isenabled\n" + std::string(badges));
  if (withSteam)
    tables.Add(tables::SteamAchievementsConfigTable, "id;steamid;type;stat;overridelimit\n5;s;1;;\n");
  return tables;
}

// The ids of a chain in its stored order, so that tests can compare both membership and sorting.
std::vector<int32_t> Chain(const std::shared_ptr<const StatAchievementEntry>& stat) {
  std::vector<int32_t> ids;
  for (const auto& achievement : stat->Achievements) ids.push_back(achievement->ID);
  return ids;
}

TEST(AchievementsConfig, KeepsEnabledDefinedAchievementsAndBuildsTheirChains) {
  AchievementsConfig config;
  // Stat 1 lists 12 (disabled), 11, 99 (unknown) and 10; stat 3 collects its type; stat 7 lists 20.
  testing::ConfigurePass(config, Tables("1;12,11,99,10;\n3;-;\n7;20;\n"));
  std::vector<int32_t> ids;
  for (const auto& [id, entry] : config.Achievements()) ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<int32_t>{10, 11, 20, 30, 31}));
  EXPECT_EQ(config.GetAchievement(12), nullptr);
  EXPECT_EQ(config.GetAchievement(13), nullptr);
  // Goals may be written with an exponent: 1e6 reads as 1000000.
  EXPECT_EQ(config.GetAchievement(11)->Value, generic::Quad(1000000));
  EXPECT_DOUBLE_EQ(config.GetAchievement(11)->RewardValue, 0.5);

  // The row lists 11 before 10, but 10 has the goal 1000 and 11 the goal 1000000, so 10 comes
  // first.
  EXPECT_EQ(Chain(config.GetStat(1)), (std::vector<int32_t>{10, 11})) << "lowest goal first";
  EXPECT_EQ(Chain(config.GetStat(3)), (std::vector<int32_t>{30, 31}));
  EXPECT_EQ(config.GetStatForAchievement(30), config.GetStat(3)) << "a single type's stat is its number";
  // Achievement 20 has type 20, but there is no stat 20 to be its own, so it is found through the
  // list of stat 7.
  EXPECT_EQ(config.GetStatForAchievement(20), config.GetStat(7)) << "otherwise the first chain listing it";
  EXPECT_EQ(config.GetStatForAchievement(12), nullptr);
  EXPECT_EQ(config.GetStat(2), nullptr);

  // The storefront table is required but not read.
  EXPECT_EQ(config.GetSteamAchievement(5), nullptr);
  EXPECT_TRUE(config.GetAllSteamAchievements().empty());
}

TEST(AchievementsConfig, ABadgeAndItsAchievementPointAtEachOtherEvenWhenTheBadgeIsDisabled) {
  AchievementsConfig config;
  testing::ConfigurePass(config, Tables("1;-;\n", "1;B;BD;b;11;0;1\n2;B;BD;b;10;0;0\n3;B;BD;b;99;0;1\n"));
  const auto badge = config.GetBadge(1);
  ASSERT_TRUE(badge);
  // The badge refers to its achievement weakly while the achievement owns its badge, so the two do
  // not keep each other alive. A badge reference must be locked before use.
  EXPECT_EQ(badge->Achievement.lock(), config.GetAchievement(11));
  EXPECT_EQ(config.GetAchievement(11)->Badge, badge);
  EXPECT_EQ(config.GetBadge(2), nullptr);
  ASSERT_TRUE(config.GetAchievement(10)->Badge) << "a disabled badge still links";
  EXPECT_EQ(config.GetAchievement(10)->Badge->ID, 2);
  // Badge 3 names achievement 99, which does not exist; the badge is kept with an empty link.
  EXPECT_TRUE(config.GetBadge(3)->Achievement.expired());

  // An achievement held past a reload keeps its badge.
  const auto held = config.GetAchievement(11);
  // The reload has no badges, so badge 1 leaves the config, but the achievement held from before
  // still owns it.
  testing::ConfigurePass(config, Tables("1;-;\n"));
  EXPECT_EQ(config.GetBadge(1), nullptr);
  EXPECT_EQ(held->Badge->ID, 1);
}

TEST(AchievementsConfig, MissingTablesAndRepeatedIdsFailAndKeepThePreviousData) {
  AchievementsConfig config;
  testing::ConfigurePass(config, Tables("1;-;\n"));

  // The achievements table is present with no rows, which counts as found; the message reports for
  // each table whether it was there.
  FixtureTables noStats;
  noStats.Add(tables::AchievementsConfigTable, std::string(kAchievementsHeader));
  try {
    testing::ConfigurePass(config, noStats);
    ADD_FAILURE() << "configured without stats";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "[AchievementsConfig] No tables! Achs=True, Stats=False");
  }
  try {
    testing::ConfigurePass(config, Tables("1;-;\n", "", false));
    ADD_FAILURE() << "configured without the storefront table";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "[AchievementsConfig] Steam Achievements are not found");
  }
  // Stat 1 appears twice, which fails the pass. After three failed passes, the data of the first
  // one must still answer.
  EXPECT_ANY_THROW(testing::ConfigurePass(config, Tables("1;-;\n1;-;\n")));
  EXPECT_TRUE(config.GetAchievement(10));
  EXPECT_TRUE(config.GetStat(1));
}

// Where validation fails, by row and column, or "passes".
std::string Validation(std::string_view rows) {
  // The table is loaded and validated directly, so the position in the exception can be checked.
  // Rows and columns count from 0, and the header is not counted as a row.
  ConfigTable table(tables::AchievementsConfigTable);
  table.LoadData(generic::CsvUtils::LoadTable(std::string(kAchievementsHeader) + std::string(rows), false),
                 {"achievements.achievements.csv"});
  try {
    // "reported" would mean that Validate returned false without throwing, which keeps that
    // outcome apart from a pass.
    return table.Validate() ? "passes" : "reported";
  } catch (const ConfigValidationException& error) {
    return std::to_string(error.Row()) + "," + std::to_string(error.Column());
  }
}

TEST(AchievementsConfigTable, HiddenRowsMayLackTextsAndTheHiddenFlagIsCheckedFirst) {
  EXPECT_EQ(Validation("1;;;;1;10;1;0.1;1;1\n"), "passes");
  // The name is filled and the description is empty, so column 2 is the first to fail.
  EXPECT_EQ(Validation("1;N;;;1;10;1;0.1;0;1\n"), "0,2") << "shown rows need every text";
  // The hidden flag is in column 8, but it decides which texts are required and is read before the
  // other cells. A bad flag, or a row of eight cells that ends before it, is therefore reported at
  // column 0 instead of its own column.
  EXPECT_EQ(Validation("1;N;D;i;1;10;1;0.1;2;1\n"), "0,0") << "a hidden cell that is no flag fails the row";
  EXPECT_EQ(Validation("1;N;D;i;1;10;1;0.1\n"), "0,0") << "too short to hold the hidden cell";
  EXPECT_EQ(Validation("1;N;D;i;14x;10;1;0.1;0;1\n"), "0,4");
  EXPECT_EQ(Validation("1;N;D;i;1;ten;1;0.1;0;1\n"), "0,5");
  EXPECT_EQ(Validation("1;N;D;i;1;10;2;0.1;0;1\n"), "0,6") << "no reward type 2";
}

}  // namespace
}  // namespace orvik::config
