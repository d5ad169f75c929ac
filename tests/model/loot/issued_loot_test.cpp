/*
 * Tests how issued loot is collected and summed, and how seeded draws advance. A collection drops
 * empty records, keeps the others one by one and adds a summed list by item; a filtered copy
 * builds both again. A draw is fixed by its seed and a generation number, which counts the draws
 * used.
 */
#include "model/loot/issued_loot.h"

#include <gtest/gtest.h>

#include "model/loot/loot_draw.h"

namespace orvik::model {
namespace {

auto Entry(std::int32_t id) {
  return std::make_shared<const config::ILootBaseEntry>(id, config::LootType::GreenShard, 0, false, false);
}

TEST(IssuedLootCollection, DropsNoneAndSumsPerItem) {
  auto shards = Entry(3), souls = Entry(2);
  std::vector<std::optional<LootIssuedData>> records{
      LootIssuedData(shards, Quad(1), Quad(10), Quad(11)), std::nullopt,
      LootIssuedData(souls, Quad(4), Quad(0), Quad(4)), LootIssuedData(shards, Quad(2), Quad(11), Quad(13)),
      LootIssuedData(shards, Quad(3), Quad(13), Quad(16))};
  IssuedLootCollection collection(std::move(records), LootIssueSource::Chest);
  // Five records went in and one was empty, so four remain, summed into two items.
  ASSERT_EQ(collection.Entries().size(), 4u);
  EXPECT_FALSE(collection.Empty());
  EXPECT_FALSE(collection.Source());
  ASSERT_EQ(collection.AggregatedEntries().size(), 2u);
  const auto& sum = collection.AggregatedEntries()[0];
  EXPECT_EQ(sum.Id(), 3);
  // The counts add up to 1 + 2 + 3 = 6, with Before from the first shard record and After from the
  // last: 10 + 6 = 16.
  EXPECT_EQ(sum.Count, Quad(6));
  EXPECT_EQ(sum.Before, Quad(10));
  EXPECT_EQ(sum.After, Quad(16));
  EXPECT_FALSE(sum.Packed);
  EXPECT_EQ(collection.AggregatedEntries()[1].Id(), 2);

  auto onlySouls =
      IssuedLootCollection::Copy(collection, [](const LootIssuedData& d) { return d.Id() == 2; });
  EXPECT_EQ(onlySouls.IssueSource(), LootIssueSource::Chest);
  ASSERT_EQ(onlySouls.AggregatedEntries().size(), 1u);
  EXPECT_EQ(onlySouls.AggregatedEntries()[0].Count, Quad(4));
  EXPECT_TRUE(IssuedLootCollection({}, LootIssueSource::Bank).Empty());
  // An amount too large for 64 bits is printed as the largest signed value.
  EXPECT_EQ(LootIssuedData(shards, Quad(1e30), Quad(0), Quad(0)).ToString(), "[3:9223372036854775807]");
}

TEST(LootDraw, SeededDrawsRepeatAndNarrowRangesDrawNothing) {
  LootDraw zero(0, 0);
  EXPECT_EQ(zero(5, 10), 5) << "seed 0 always gives the minimum";
  LootDraw a(77, 3), b(77, 3);
  for (int i = 0; i < 50; ++i) {
    const std::int32_t value = a(2, 9);
    EXPECT_EQ(value, b(2, 9));
    EXPECT_GE(value, 2);
    EXPECT_LT(value, 9);
  }
  // The generation began at 3 and fifty draws moved it to 53.
  EXPECT_EQ(a.Generation(), 53);
  EXPECT_EQ(a(4, 5), 4);
  EXPECT_EQ(a.Generation(), 53) << "a range of one value uses no draw";
  std::int32_t generation = 0;
  // Without a generator the minimum is returned and the generation stays put.
  EXPECT_EQ(LootDraw::NextRandomRange(nullptr, 6, 100, generation), 6);
  EXPECT_EQ(generation, 0);
}

}  // namespace
}  // namespace orvik::model
