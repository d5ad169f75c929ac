/*
 * Exercises the helpers that turn pack descriptions into actual loot, chance tables, count ranges
 * and unpacked lists, using a LootConfig built from small inline tables. The config resolves the
 * pack and content ids, and a seeded random source makes the draws. A pack element's value means
 * repetitions in a fixed pack and weight in a random one, which explains most of the numbers
 * below. Loot type predicates and the sorting comparer are tested at the end.
 */
#include "config/loot/loot_extensions.h"

#include <gtest/gtest.h>

#include "../fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"
#include "config/enumerations/enum_rules.h"

namespace orvik::config {
namespace {

using namespace LootConfigExtensions;
using testing::FixtureTables;

class LootExtensionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FixtureTables tables;
    // The packs each show one case: 5 has a random count (40, 1 to 3), 6 has two contents of which
    // the second weighs 0, 7 always gives ten of 43, and 8 splits evenly between 40 and 43. Items
    // 8 and 9 share a sort id so that the comparer has a tie to break.
    tables
        .Add(tables::LootConfigTable,
             "id;type;sortid;rarityid;ishidden;isenabled\n0;0;1;0;0;1\n7;15;2;0;0;1\n9;15;1;0;0;1\n8;15;1;0;"
             "0;1\n"
             "40;15;1;0;0;1\n43;11;1;0;0;1\n")
        .Add(tables::ChestConfigTable, "id;type;isenabled\n")
        .Add(tables::SiegeBossSummonConfigTable, "id;type;isenabled\n")
        .Add(tables::InappTicketsTable, "id;type;isenabled\n")
        .Add(tables::LootContentConfigTable,
             "id;value;ishidden;isenabled\n1;40:(1-3);0;1\n2;43:1;0;1\n3;43:10;0;1\n4;40:0;0;1\n")
        .Add(tables::LootPacksConfigTable,
             "id;contents;ishidden;isenabled\n5;1:1;0;1\n6;1:1,2:0;0;1\n7;3:1;0;1\n8;1:1,2:1;0;1\n")
        .Add(tables::BankPacksConfigTable, "id;contents;ishidden;isenabled\n");
    testing::ConfigurePass(config, tables);
  }

  static PackFormats Pack(std::vector<PackFormat> elements, bool random) {
    return PackFormats(std::move(elements), random);
  }

  LootConfig config;
  // A fixed seed repeats the same draws on every run.
  generic::Random random{42};
};

TEST_F(LootExtensionsTest, OpensPacksAndEntries) {
  // The value 3 opens the element three times and gives three separate entries of 2; they are not
  // summed into one entry of 6.
  const auto three = OpenPack(config, Pack({{LootFormat(false, 40, 2, 0), 3}}, false), random);
  EXPECT_EQ(three, (std::vector<LootData>(3, LootData(40, generic::Quad(2)))));
  for (int i = 0; i < 20; ++i) {
    // Both ends of the range can be drawn. A maximum of 0, as in the format above, means that the
    // count is fixed.
    const auto ranged = OpenLoot(config, LootFormat(false, 40, 2, 4), random);
    ASSERT_EQ(ranged.size(), 1u);
    const auto amount = static_cast<int64_t>(ranged[0].Count());
    EXPECT_GE(amount, 2);
    EXPECT_LE(amount, 4);
  }
  // With a non-zero maximum below the minimum the result is the maximum, here 2.
  EXPECT_EQ(OpenLoot(config, LootFormat(false, 40, 4, 2), random),
            (std::vector{LootData(40, generic::Quad(2))}));
  EXPECT_TRUE(OpenLoot(config, LootFormat(false, 40, 0, 0), random).empty());
  // Content B has weight 0, so both rounds give content A.
  const auto rounds = OpenLoot(config, LootFormat(true, 6, 2, 0), random);
  // A pack's count is the number of rounds, so 2 gives two entries. Only the ids are compared
  // because content 1 draws its amount from 1 to 3.
  ASSERT_EQ(rounds.size(), 2u);
  EXPECT_EQ(rounds[0].Id(), 40);
  EXPECT_EQ(rounds[1].Id(), 40);
  // An unknown pack gives no loot and does not throw.
  EXPECT_TRUE(OpenLoot(config, LootFormat(true, 99, 1, 0), random).empty());
  EXPECT_TRUE(OpenPack(config, PackFormats(), random).empty());
}

TEST_F(LootExtensionsTest, ChanceTablesMergeUncertainDrops) {
  // Weights 1 and 3 out of 4 give 0.25 and 0.75.
  const auto split = PackChanceInfo(
      config, Pack({{LootFormat(false, 40, 1, 0), 1}, {LootFormat(false, 43, 1, 0), 3}}, true), false);
  ASSERT_EQ(split.size(), 2u);
  EXPECT_FLOAT_EQ(split[0].OriginalChance(), 0.25f);
  EXPECT_FLOAT_EQ(split[1].OriginalChance(), 0.75f);
  EXPECT_FLOAT_EQ(
      PackChanceInfo(config, Pack({{LootFormat(false, 40, 1, 0), 1}}, true), false)[0].OriginalChance(), 1);

  // The weights add up to 5, so the two rows of loot 40 have chances 0.2 and 0.4. They merge into
  // one row that carries their mean, 0.3, and not their sum, while the counts span from the lowest
  // minimum, 1, to the highest maximum, 5.
  const auto merged = PackChanceInfo(config,
                                     Pack({{LootFormat(false, 40, 1, 2), 1},
                                           {LootFormat(false, 40, 3, 5), 2},
                                           {LootFormat(false, 43, 1, 0), 2}},
                                          true),
                                     false);
  ASSERT_EQ(merged.size(), 2u);
  EXPECT_EQ(merged[0].LootEntry()->ID(), 40);
  EXPECT_FLOAT_EQ(merged[0].OriginalChance(), 0.3f);
  EXPECT_EQ(merged[0].MinCount(), 1);
  EXPECT_EQ(merged[0].MaxCount(), 5);

  // A certain drop of the same loot stays a row of its own, first.
  const auto fixed = PackChanceInfo(
      config, Pack({{LootFormat(true, 8, 1, 0), 1}, {LootFormat(false, 40, 1, 0), 1}}, false), false);
  ASSERT_EQ(fixed.size(), 3u);
  EXPECT_EQ(fixed[0].Chance(), LootPackChance::Guaranteed);
  EXPECT_EQ(fixed[0].LootEntry()->ID(), 40);

  // Pack 6 is opened for two rounds, so the range 1 to 3 of loot 40 becomes 2 to 6 and the single
  // 43 becomes 2. The element's value 5 is not multiplied in.
  const auto ranges = PackRangeInfo(
      config, Pack({{LootFormat(true, 6, 2, 0), 5}, {LootFormat(false, 9, 3, 0), 1}}, false), true);
  // A content of weight 0 still has a chance class, so it counts among the drops that give something.
  EXPECT_EQ(ranges, (std::vector<std::tuple<int32_t, int64_t, int64_t>>{{40, 2, 6}, {43, 2, 2}, {9, 3, 3}}));

  generic::Quad count;
  // The pack is followed down to its content, so the caller gets item 43 and, through the output
  // argument, its count of 10.
  EXPECT_EQ(FirstOrDefault(config, Pack({{LootFormat(true, 7, 1, 0), 1}}, false), count, true)->ID(), 43);
  EXPECT_EQ(count, generic::Quad(10));
  int64_t amount = 0;
  // The plain loot 40 has another type and is passed over; the match is found inside pack 7.
  EXPECT_EQ(
      FindLootEntry(config, Pack({{LootFormat(false, 40, 1, 0), 1}, {LootFormat(true, 7, 1, 0), 1}}, false),
                    LootType::HeroShard, amount)
          ->ID(),
      43);
  EXPECT_EQ(amount, 10);
}

TEST_F(LootExtensionsTest, UnpacksWhatAPackAlwaysGives) {
  std::vector<std::string> reports;
  auto report = [&](const std::string& text) { reports.push_back(text); };
  // Only packs whose outcome is certain can be replaced by plain loot; the others are left out
  // with a report, and the rest still goes through.
  const PackFormats unpacked = UnpackLoot(config,
                                          Pack({{LootFormat(true, 7, 2, 0), 3},
                                                {LootFormat(false, 9, 2, 0), 2},
                                                {LootFormat(true, 6, 1, 0), 1},
                                                {LootFormat(true, 99, 1, 0), 1},
                                                {LootFormat(true, 5, 1, 0), 1}},
                                               false),
                                          report);
  ASSERT_EQ(unpacked.Count(), 2u);
  // Ten of 43 per opening, count 2 and value 3 multiply to 60.
  EXPECT_EQ(unpacked[0].LootFormat, LootFormat(false, 43, 60, 0));
  EXPECT_EQ(unpacked[1].LootFormat, LootFormat(false, 9, 4, 0));
  // Pack 6 is refused for having two contents, even though one of them weighs 0.
  EXPECT_EQ(reports,
            (std::vector<std::string>{"Wrong pack 6, too many contents 2, skip", "Unknown pack 99, skip",
                                      "Wrong loot from pack 5, count is random, skip"}));
  const PackFormats random = Pack({{LootFormat(true, 7, 1, 0), 1}}, true);
  // A random pack comes back still random, with a report, because its elements are alternatives
  // and cannot be added up.
  EXPECT_EQ(UnpackLoot(config, random, report).IsRandom(), true);
  EXPECT_EQ(reports.back(), "Can not unpack random format");

  EXPECT_EQ(Single(config, LootType::Gold, generic::Quad(5)), (std::vector{LootData(0, generic::Quad(5))}));
  // No item has the type Soul, so there is no id to give the amount to, and the list is empty.
  EXPECT_TRUE(Single(config, LootType::Soul, generic::Quad(5)).empty());
  EXPECT_EQ(Type(config, 43), LootType::HeroShard);
  EXPECT_EQ(Type(config, 1234), LootType::None);
}

TEST_F(LootExtensionsTest, KindTests) {
  EXPECT_FALSE(LootExtensions::IsUnique(LootType::None));
  EXPECT_FALSE(LootExtensions::IsStoredOnLoot(LootType::Gold));
  EXPECT_TRUE(LootExtensions::IsMedal(LootType::ClanReward));
  EXPECT_TRUE(LootExtensions::IsHeroShard(config[43].get()));
  // A null entry, an unknown id and a null config all answer false, so callers need no check of
  // their own.
  EXPECT_FALSE(LootExtensions::IsHeroShard(nullptr));
  EXPECT_TRUE(LootExtensions::IsCurrency(&config, 0));
  EXPECT_FALSE(LootExtensions::IsCurrency(&config, 1234));
  EXPECT_FALSE(LootExtensions::IsCurrency(nullptr, LootData(0, generic::Quad(1))));
}

TEST_F(LootExtensionsTest, ComparerOrdersBySortIdThenId) {
  std::vector<std::shared_ptr<const ILootBaseEntry>> items = {config[8], config[9], config[7]};
  // Sort ids are 1 for items 8 and 9 and 2 for item 7, so ascending order is 8, 9, 7.
  const LootComparer ascending(&config, false);
  std::sort(items.begin(), items.end(), [&](const auto& a, const auto& b) { return ascending(*a, *b); });
  EXPECT_EQ(items[0]->ID(), 8);
  EXPECT_EQ(items[2]->ID(), 7);
  const LootComparer descending(&config, true);
  std::sort(items.begin(), items.end(), [&](const auto& a, const auto& b) { return descending(*a, *b); });
  EXPECT_EQ(items[0]->ID(), 7);
  // Descending order reverses the tie as well: 9 now comes before 8.
  EXPECT_EQ(items[1]->ID(), 9);
  // An item must compare equal to itself, since std::sort requires a strict ordering.
  EXPECT_EQ(descending.Compare(*items[0], *items[0]), 0);
}

}  // namespace
}  // namespace orvik::config
