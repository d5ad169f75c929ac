/*
 * Checks the two loot comparers against the shipped catalogue, first for the properties std::sort
 * depends on and then for the exact order they give. One shared list mixes known chests with ids
 * the catalogue lacks, since those have no sort id or rarity to compare.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../support/shipped_game_data.h"
#include "config/loot/loot_data.h"
#include "model/loot/loot_comparers.h"

namespace orvik::core {
namespace {

using config::LootData;
using generic::Quad;

const config::ILootConfig& Loot() { return testing::ShippedGameData::Get().Config<config::ILootConfig>(); }

// Chests 90, 91, 92 and 94 have sort ids 1, 2, 3, 5 and rarities 0, 1, 2, 4; 999999 and -5 are unknown.
std::vector<LootData> Mixed() {
  return {LootData(94, Quad(1)), LootData(999999, Quad(1)), LootData(91, Quad(3)),   LootData(-5, Quad(1)),
          LootData(90, Quad(2)), LootData(92, Quad(1)),     LootData(93000, Quad(1))};
}

// Tries every pair and triple of the items: none may precede itself, no two may precede each
// other, and precedence must carry over from a to b to c. std::sort has undefined behaviour with a
// comparer that breaks these rules.
template <class Less>
void ExpectStrictWeakOrder(const Less& less, const std::vector<LootData>& items) {
  for (const auto& a : items) {
    EXPECT_FALSE(less(a, a)) << a.Id();
    for (const auto& b : items) {
      if (less(a, b)) EXPECT_FALSE(less(b, a)) << a.Id() << " " << b.Id();
      for (const auto& c : items) {
        if (less(a, b) && less(b, c)) EXPECT_TRUE(less(a, c)) << a.Id() << " " << b.Id() << " " << c.Id();
      }
    }
  }
}

std::vector<std::int32_t> Ids(std::vector<LootData> items) {
  std::vector<std::int32_t> ids;
  for (const auto& item : items) ids.push_back(item.Id());
  return ids;
}

TEST(LootOrderTest, BothComparersAreStrictWeakOrdersWithUnknownIdsLast) {
  for (bool desc : {false, true}) {
    ExpectStrictWeakOrder(model::LootComparer<LootData>(&Loot(), desc), Mixed());
    for (bool descRarity : {false, true}) {
      ExpectStrictWeakOrder(model::LootRarityComparer<LootData>(&Loot(), descRarity, desc), Mixed());
    }
  }
  auto items = Mixed();
  std::sort(items.begin(), items.end(), model::LootComparer<LootData>(&Loot(), false));
  EXPECT_EQ(Ids(items), (std::vector<std::int32_t>{90, 91, 92, 94, -5, 93000, 999999}));
  std::sort(items.begin(), items.end(), model::LootComparer<LootData>(&Loot(), true));
  // Descending is not the plain reverse of ascending: the unknown ids swap among themselves but
  // stay behind the known ones.
  EXPECT_EQ(Ids(items), (std::vector<std::int32_t>{94, 92, 91, 90, 999999, 93000, -5}));
}

TEST(LootOrderTest, ChestContentsShowTheRarestFirstThenTheSortOrder) {
  auto items = Mixed();
  std::sort(items.begin(), items.end(), model::LootRarityComparer<LootData>(&Loot(), true, false));
  // The two flags work separately: rarity runs down from 4 to 0, while the unknown ids still run
  // upwards from -5.
  EXPECT_EQ(Ids(items), (std::vector<std::int32_t>{94, 92, 91, 90, -5, 93000, 999999}));
}

TEST(LootOrderTest, OneIdIsOneItemWhateverItsAmount) {
  const model::LootComparer<LootData> order(&Loot(), false);
  // Amounts 1 and 500 compare as equal because the id alone decides, and the same holds for an id
  // the catalogue lacks.
  EXPECT_EQ(order.Compare(LootData(91, Quad(1)), LootData(91, Quad(500))), 0);
  EXPECT_EQ(model::LootRarityComparer<LootData>(&Loot(), true, false)
                .Compare(LootData(-5, Quad(1)), LootData(-5, Quad(2))),
            0);
}

}  // namespace
}  // namespace orvik::core
