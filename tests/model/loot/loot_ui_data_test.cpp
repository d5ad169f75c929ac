/*
 * Checks rarity styles, their lookup by id, and loot items on display, which compare with plain
 * loot data by id and amount.
 */
#include "model/loot/loot_ui_data.h"

#include <gtest/gtest.h>

namespace orvik::model {
namespace {

TEST(LootRarity, ColoursFramesAndKeepsTheLaterStyleOfAnId) {
  LootRarityEntry amber{3, {0.8f, 0.4f, 0.2f, 1}, 1, "RARITY_AMBER"};
  // Red, green and blue are halved, 0.8 to 0.4 for red, while alpha stays 1.
  EXPECT_EQ(amber.GetColorise(), (generic::Color{0.4f, 0.2f, 0.1f, 1}));
  EXPECT_EQ(LootRarityEntry::DefaultColorise, (generic::Color{1, 1, 1, 0.5f}));

  LootRarity rarity;
  rarity.SetEntries({amber, {3, {1, 1, 1, 1}, 0, "RARITY_LATER"}, {0, {}, 0, "RARITY_NONE"}});
  ASSERT_NE(rarity.GetEntry(3), nullptr);
  EXPECT_EQ(rarity.GetEntry(3)->NameKey, "RARITY_LATER");
  EXPECT_EQ(rarity.GetEntry(7), nullptr);
}

TEST(LootUIItemData, ClonesShareRarityAndHeroAndCompareAsAmounts) {
  LootUIItemData item;
  item.Id = 40;
  item.Count = generic::Quad(3);
  item.Rarity = std::make_shared<LootRarityEntry>();
  item.HeroData = std::make_shared<HeroLootUIData>();
  auto copy = item.Clone();
  // These compare pointers: the clone must share the objects, not hold equal copies.
  EXPECT_EQ(copy->Rarity, item.Rarity);
  EXPECT_EQ(copy->HeroData, item.HeroData);
  EXPECT_TRUE(item == config::LootData(40, generic::Quad(3)));
  EXPECT_FALSE(item == config::LootData(40, generic::Quad(4)));
  EXPECT_FALSE(item == config::LootData(41, generic::Quad(3)));
}

}  // namespace
}  // namespace orvik::model
