/*
 * Checks how pack lists and their drop summaries are counted and classified. Number pairs or loot
 * formats become a PackFormats, whose count rules differ for fixed and random packs. A single loot
 * element, a pack's contents or a group of equal drops then becomes a PackedLootInfo, holding a
 * chance and a count range from which the display class is derived.
 */
#include "config/loot/pack_formats.h"

#include "config/enumerations/enum_rules.h"

#include <gtest/gtest.h>

#include "config/loot/loot_entries.h"

namespace orvik::config {
namespace {

using Pairs = std::vector<std::pair<int32_t, int32_t>>;

std::shared_ptr<const LootBaseData> Item(int32_t id, LootType type) {
  return std::make_shared<const LootBaseData>(id, type, 0, false, false);
}

TEST(PackFormats, CountsPacksAndKnowsSimplePacks) {
  // In a fixed list the second numbers add up, 4 + 2 = 6 packs; in a random list they are weights,
  // so the same pairs count as 2 entries.
  const Pairs pairs = {{3, 4}, {8, 2}};
  EXPECT_EQ(PackFormats::FixedPacks(pairs).PacksCount(), 6);
  EXPECT_EQ(PackFormats::RandomPacks(pairs).PacksCount(), 2);
  // A weight of 0 does not remove the entry: it stays at index 0 and is still counted.
  const PackFormats weighted = PackFormats::RandomPacks(Pairs{{5, 0}, {6, 3}});
  EXPECT_EQ(weighted[0].Value, 0);
  EXPECT_EQ(weighted.PacksCount(), 2);

  // The first argument separates plain loot from a pack. Plain loot is simple and contributes no
  // packs, while the same numbers with true give a simple id of 0.
  const LootFormat item[] = {LootFormat(false, 7, 10, 0)};
  const PackFormats simple = PackFormats::Fixed(item);
  EXPECT_TRUE(simple.IsSimple());
  EXPECT_EQ(simple.SimpleId(), 7);
  EXPECT_EQ(simple.SimpleCount(), 10);
  EXPECT_EQ(simple.PacksCount(), 0);
  EXPECT_EQ(simple.ToString(), "[{ L:7:10 => 1 }]");

  const LootFormat pack[] = {LootFormat(true, 7, 10, 0)};
  EXPECT_FALSE(PackFormats::Fixed(pack).IsSimple());
  EXPECT_EQ(PackFormats::Fixed(pack).SimpleId(), 0);
  EXPECT_EQ(PackFormats::Empty().Count(), 0u);
}

TEST(PackedLootInfo, ChanceAndDisplayClasses) {
  struct Case {
    float chance;
    LootPackChance expected;
  } cases[] = {{0.05f, LootPackChance::Extremely}, {0.06f, LootPackChance::Rare},
               {0.1f, LootPackChance::Rare},       {0.11f, LootPackChance::Common},
               {0, LootPackChance::Extremely},     {-2, LootPackChance::Extremely},
               {1, LootPackChance::Guaranteed},    {3, LootPackChance::Guaranteed}};
  // Both upper bounds are inclusive: 0.05 is still Extremely and 0.1 still Rare. Values outside 0
  // to 1 fall into the nearest end class.
  for (const Case& c : cases) EXPECT_EQ(LootPackTypeExtensions::ToChance(c.chance), c.expected) << c.chance;

  const PackedLootInfo certain(Item(0, LootType::Gold), 1, 5, 5);
  EXPECT_EQ(certain.Chance(), LootPackChance::Guaranteed);
  EXPECT_EQ(certain.Type(), LootPackType::AlwaysLoot);
  EXPECT_FALSE(certain.IsRandom());
  EXPECT_TRUE(PackedLootInfo(Item(0, LootType::Gold), 1, 5, 8).IsRandom());

  // Shards are split by chance class, 0.08 being Rare and 0.01 Extremely, whereas the hero and the
  // gold at 0.5 are told apart by loot type.
  EXPECT_EQ(PackedLootInfo(Item(9, LootType::HeroShard), 0.08f, 1, 1).Type(), LootPackType::RareShards);
  EXPECT_EQ(PackedLootInfo(Item(9, LootType::HeroShard), 0.01f, 1, 1).Type(), LootPackType::VeryRareShards);
  EXPECT_EQ(PackedLootInfo(Item(9, LootType::Hero), 0.5f, 1, 1).Type(), LootPackType::Hero);
  EXPECT_EQ(PackedLootInfo(Item(0, LootType::Gold), 0.5f, 1, 1).Type(), LootPackType::EquipLoot);
}

TEST(PackedLootInfo, DropsFromElementsContentsAndGroups) {
  // A fixed element multiplies its count by its packs, 2 * 3 = 6, for both bounds. The weighted
  // one below leaves its range at 1 to 4 and turns the weight into a chance, 25 / 100.
  const PackedLootInfo fixed =
      PackedLootInfo::FromLoot(Item(5, LootType::Trash), PackFormat{LootFormat(false, 5, 2, 0), 3}, false, 1);
  EXPECT_EQ(fixed.OriginalChance(), 3);
  EXPECT_EQ(fixed.MinCount(), 6);
  EXPECT_EQ(fixed.MaxCount(), 6);
  const PackedLootInfo weighted = PackedLootInfo::FromLoot(
      Item(5, LootType::Trash), PackFormat{LootFormat(false, 5, 1, 4), 25}, true, 100);
  EXPECT_FLOAT_EQ(weighted.OriginalChance(), 0.25f);
  EXPECT_EQ(weighted.MinCount(), 1);
  EXPECT_EQ(weighted.MaxCount(), 4);

  LootContentEntry a, b, other;
  a.LootID = b.LootID = 5;
  other.LootID = 6;
  a.MinCount = 1, a.MaxCount = 2, b.MinCount = 3, b.MaxCount = 5, other.MaxCount = 9;
  // Loot 6 is skipped, so the weights 2 + 3 give 5 and the range spans the lowest minimum and the
  // highest maximum of loot 5.
  const std::pair<const LootContentEntry*, int32_t> contents[] = {{&a, 2}, {&other, 7}, {&b, 3}};
  const PackedLootInfo drop = PackedLootInfo::FromContents(Item(5, LootType::Trash), 0, contents);
  EXPECT_FLOAT_EQ(drop.OriginalChance(), 5);  // a total weight of 0 divides by 1
  EXPECT_EQ(drop.MinCount(), 1);
  EXPECT_EQ(drop.MaxCount(), 5);

  const PackedLootInfo group[] = {PackedLootInfo(Item(5, LootType::Trash), 0.2f, 1, 2),
                                  PackedLootInfo(Item(5, LootType::Trash), 0.4f, 3, 5)};
  // Merging averages the chances, (0.2 + 0.4) / 2, and widens the range to cover both members.
  const PackedLootInfo merged = PackedLootInfo::FromGroup(group);
  EXPECT_FLOAT_EQ(merged.OriginalChance(), 0.3f);
  EXPECT_EQ(merged.MinCount(), 1);
  EXPECT_EQ(merged.MaxCount(), 5);
}

}  // namespace
}  // namespace orvik::config
