/*
 * Checks which recycle rows survive a configuration pass, looked up by level, and that a failed
 * pass leaves the earlier rows in place.
 */
#include "config/loot/recycle_config.h"

#include <gtest/gtest.h>

#include "../fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"

namespace orvik::config {
namespace {

testing::FixtureTables Recycles(std::string_view rows) {
  testing::FixtureTables tables;
  tables.Add(tables::RecyclePacksConfigTable, "level;packs;ishidden;isenabled\n" + std::string(rows));
  return tables;
}

TEST(RecycleConfig, KeepsDisabledRowsAndLeavesOutRefusedPacks) {
  RecycleConfig config;
  // Level 20 has no packs and level 30 an unreadable one, so both look the same as level 50, which
  // has no row.
  testing::ConfigurePass(config, Recycles("10;12:3,14;0;1\n20;;0;1\n30;x;0;1\n40;12;0;0\n"));
  ASSERT_TRUE(config[10]);
  EXPECT_EQ(config[10]->Packs.Count(), 2u);
  EXPECT_EQ(config[20], nullptr);
  EXPECT_EQ(config[30], nullptr);
  ASSERT_TRUE(config[40]);
  EXPECT_FALSE(config[40]->IsEnabled);
  EXPECT_EQ(config[50], nullptr);

  // The repeated level 10 makes the pass throw.
  EXPECT_ANY_THROW(testing::ConfigurePass(config, Recycles("10;12;0;1\n10;14;0;1\n")));
  EXPECT_TRUE(config[40]) << "a failed reload keeps the previous rows";
}

}  // namespace
}  // namespace orvik::config
