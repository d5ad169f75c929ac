/*
 * Runs loot generation over a fixture catalogue, with the holdings kept in a plain map. Run gives
 * GenerateAndIssue two callbacks, one that stores an item and returns its record and one that
 * reads the amount held. The tests compare the returned records with the map and the count of
 * issues, so what is shown and what is stored are checked separately.
 */
#include "core/loot/loot_generation.h"

#include <gtest/gtest.h>

#include <map>

#include "../support/fixture_loot.h"
#include "config/definitions/table_kinds.h"
#include "config/loot/eviction_config.h"
#include "config/loot/loot_config.h"

namespace orvik::core {
namespace {

using config::LootFormat;
using generic::Quad;

class LootGenerationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ConfigureFixtureEviction(gates, loot);
    testing::ConfigureFixtureLoot(loot);
  }

  std::vector<std::optional<model::LootIssuedData>> Run(std::vector<LootFormat> formats,
                                                        model::LootDraw draw) {
    auto issue = [this](const config::LootData& data) -> std::optional<model::LootIssuedData> {
      auto entry = loot[data.Id()];
      // An id the catalogue lacks returns before the map is touched, so it is not counted as an
      // issue.
      if (!entry) return std::nullopt;
      const Quad before = store[data.Id()];
      store[data.Id()] = before + data.Count();
      ++issues;
      model::LootIssuedData record(entry, data.Count(), before, before + data.Count());
      record.Packed = true;
      return record;
    };
    // Reading with operator[] adds an entry for an id not held yet, so a mere lookup can leave the
    // map non-empty.
    return GenerateAndIssue(loot, formats, draw, issue, [this](std::int32_t id) { return store[id]; });
  }

  config::EvictionConfig gates;
  config::LootConfig loot;
  std::map<std::int32_t, Quad> store;
  int issues = 0;
};

TEST_F(LootGenerationTest, SeedZeroTakesEveryMinimum) {
  store[40] = Quad(10);
  // A ranged single item gives its minimum; the pack's first weighted content (40, 1 to 3) gives 1 a draw.
  auto records = Run({LootFormat(false, 1, 5, 9), LootFormat(true, 3, 2, 0)}, model::LootDraw(0, 0));
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0]->Count, Quad(5));
  // Pack draws show running amounts, and the item is stored once after both.
  EXPECT_EQ(records[1]->Before, Quad(10));
  EXPECT_EQ(records[1]->After, Quad(11));
  EXPECT_EQ(records[2]->Before, Quad(11));
  EXPECT_EQ(records[2]->After, Quad(12));
  EXPECT_TRUE(records[2]->Packed);
  EXPECT_EQ(store[40], Quad(12));
  // One issue for the single item and one for item 40 with both draws together, though there are
  // three records.
  EXPECT_EQ(issues, 2);
}

TEST_F(LootGenerationTest, UnknownPacksAndItemsGiveNothing) {
  auto records = Run({LootFormat(true, 99, 3, 0), LootFormat(false, 12345, 1, 0)}, model::LootDraw(0, 0));
  // The unknown pack adds no record, while the unknown item leaves one empty optional, so a record
  // must be tested before it is read.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_FALSE(records[0]);
  EXPECT_TRUE(store.empty() || store.begin()->second == Quad(0));
}

TEST_F(LootGenerationTest, SeededRollsRepeat) {
  auto first = Run({LootFormat(true, 3, 20, 0)}, model::LootDraw(4242, 0));
  const auto stored = store;
  // Without this the second run would add to the first run's totals and the maps would differ.
  store.clear();
  auto second = Run({LootFormat(true, 3, 20, 0)}, model::LootDraw(4242, 0));
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i]->Id(), second[i]->Id());
    EXPECT_EQ(first[i]->Count, second[i]->Count);
  }
  EXPECT_EQ(stored, store);
}

}  // namespace
}  // namespace orvik::core
