/*
 * Checks the calculations behind the loot popups as plain functions, without a scene or a popup
 * queue. The tests cover the tab a kind of loot is shown under, the fill of the shard bar, the
 * split into rows, the text of a pack's counts and the cells of the wheel.
 */
#include <gtest/gtest.h>

#include "features/loot/loot_issued_popups.h"
#include "features/loot/loot_popups.h"
#include "features/loot/pack_popups.h"

namespace orvik::features::loot {
namespace {

using generic::Quad;

TEST(LootPopupRules, TrashShowsAsAnExpendableAndTheShardBarFillsToItsMaximum) {
  EXPECT_EQ(IssuedTabOf(config::LootType::Trash), config::LootType::Expendable);
  EXPECT_EQ(IssuedTabOf(config::LootType::Gold), config::LootType::Gold);
  // 12 of 10 stops at a full bar, and a maximum of 0 gives an empty bar instead of a division by
  // zero.
  EXPECT_FLOAT_EQ(ShardFill(Quad(12), Quad(10)), 1);
  EXPECT_FLOAT_EQ(ShardFill(Quad(8), Quad(10)), 0.8F);
  EXPECT_FLOAT_EQ(ShardFill(Quad(8), Quad(0)), 0);
}

TEST(LootPopupRules, CollectedLootSplitsIntoRowsAndFillsToTheFewestRows) {
  std::vector<std::shared_ptr<const model::LootUIItemData>> loot(9,
                                                                 std::make_shared<model::LootUIItemData>());
  // Nine items in rows of four make 4, 4 and 1; an empty fourth row is added to reach the minimum
  // of four. With a minimum of 0 the three rows stay as they are.
  auto rows = SplitLoot(loot, 4, 4);
  ASSERT_EQ(rows.size(), 4U);
  EXPECT_EQ(rows[0].size(), 4U);
  EXPECT_EQ(rows[1].size(), 4U);
  EXPECT_EQ(rows[2].size(), 1U);
  EXPECT_TRUE(rows[3].empty());
  EXPECT_EQ(SplitLoot(loot, 4, 0).size(), 3U);
}

TEST(LootPopupRules, PackCountsReadAsRangesOrGroupedAmounts) {
  struct Case {
    std::int64_t min, max;
    bool delimiter;
    const char* text;
  };
  // A maximum of 0 or one equal to the minimum reads as a single amount. The flag chooses the
  // separator of thousands: a space when true, a comma when false.
  const Case cases[] = {{2, 5, false, "2-5"},         {3, 3, false, "3"},
                        {7, 0, false, "7"},           {1234567, 1234567, true, "1 234 567"},
                        {999, 999, true, "999"},      {1000, 0, true, "1 000"},
                        {1200, 1200, false, "1,200"}, {1000, 2500, false, "1,000-2,500"},
                        {999, 0, false, "999"}};
  for (const Case& c : cases) EXPECT_EQ(PackCountText(c.min, c.max, c.delimiter), c.text);
}

TEST(LootPopupRules, TheWheelLandsOnTheIssuedItemAndDrawsTheRestByWeight) {
  auto entry = [](std::int32_t id) {
    return std::make_shared<config::LootBaseData>(id, config::LootType::Trash, 0, false, false);
  };
  std::vector<model::PackInfoUIItemData> lines;
  lines.emplace_back(nullptr, config::PackedLootInfo(entry(1), 0.5F, 2, 4));
  // A chance of 0 on the issued item's line: cell 30 must show it all the same, because the
  // landing cell is set by what was issued and not drawn.
  lines.emplace_back(nullptr, config::PackedLootInfo(entry(2), 0, 1, 1));
  model::LootIssuedData issued(entry(2), Quad(1), Quad(0), Quad(1));
  // A fixed seed keeps the run repeatable. The checks below use ranges, so they do not depend on
  // which cells the draw fills with item 1.
  generic::Random random(7);
  auto cells = GenerateWheelItems(lines, issued, 34, 30, random);
  ASSERT_EQ(cells.size(), 34U);
  ASSERT_NE(cells[30].Line, nullptr);
  EXPECT_EQ(cells[30].Line->LootInfo.LootEntry()->ID(), 2);
  EXPECT_EQ(cells[30].IssuedCount, 1);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i == 30) continue;
    ASSERT_NE(cells[i].Line, nullptr);
    std::int32_t id = cells[i].Line->LootInfo.LootEntry()->ID();
    if (id != 1) continue;
    EXPECT_GE(cells[i].IssuedCount, 2);
    EXPECT_LE(cells[i].IssuedCount, 4);
  }
}

}  // namespace
}  // namespace orvik::features::loot
