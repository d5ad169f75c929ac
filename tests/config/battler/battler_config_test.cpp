#include "config/battler/battler_config.h"

#include <gtest/gtest.h>

#include "../fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"

namespace orvik::config {
namespace {

using testing::FixtureTables;

constexpr std::string_view kRunes =
    "id;lootid;commonabilities;battlerabilities;bosssiegeabilities;pulloutcost;pulloutchance;ishidden;"
    "isenabled\n"
    "1;501;;;;30;1;0;1\n"
    "2;502;;;;0;1;1;0\n";

FixtureTables Tables(std::string_view constants) {
  FixtureTables tables;
  tables.Add(tables::ConstantsConfigTable, constants);
  tables.Add(tables::BattlerRunesConfigTable, kRunes);
  return tables;
}

TEST(BattlerConfig, FindsRunesByTheirItemAndReadsTheSameRuneSwitch) {
  BattlerConfig config;
  testing::ConfigurePass(config, Tables("key;value\nallow_same_runes;0\n"));
  ASSERT_NE(config.GetRuneEntryByLoot(501), nullptr);
  EXPECT_EQ(config.GetRuneEntryByLoot(501)->ID, 1);
  EXPECT_EQ(config.GetRuneEntryByLoot(501)->PullCost, 30);
  EXPECT_TRUE(config.GetRuneEntryByLoot(502)->IsHidden);
  EXPECT_FALSE(config.GetRuneEntryByLoot(502)->IsEnabled);
  EXPECT_EQ(config.GetRuneEntryByLoot(1), nullptr) << "runes are found by their item, not their id";
  EXPECT_FALSE(config.AllowSameRunes());
  EXPECT_EQ(config.RuneRarityId(), 350);

  // Without the key the same rune may be carried twice.
  BattlerConfig open;
  testing::ConfigurePass(open, Tables("key;value\nother;1\n"));
  EXPECT_TRUE(open.AllowSameRunes());
}

}  // namespace
}  // namespace orvik::config
