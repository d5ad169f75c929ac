/*
 * Checks LootConfig after it has been configured from item, chest, summon, ticket, content and
 * pack tables: lookups by id, by loot type and by typed identifier, level-gated descriptions, pack
 * drop chances and rarity order. The fixture first configures an EvictionConfig, attaches it, and
 * then configures the loot, so descriptions can consult the level gates. The later tests configure
 * the same object again to show what a failed and a successful reload leave behind, and how a
 * config without data answers.
 */
#include "config/loot/loot_config.h"

#include <gtest/gtest.h>

#include "../fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"
#include "config/loot/eviction_config.h"

namespace orvik::config {
namespace {

using testing::FixtureTables;

// Text passed in replaces only the item rows; the other six tables still come from the fixture
// files. The reload test relies on this, as its base loot count includes entries of those tables.
FixtureTables LootTables(std::string_view items = "") {
  FixtureTables tables;
  if (items.empty()) {
    tables.AddFile(tables::LootConfigTable, "loot/items.csv");
  } else {
    tables.Add(tables::LootConfigTable, items);
  }
  tables.AddFile(tables::ChestConfigTable, "loot/chests.csv")
      .AddFile(tables::SiegeBossSummonConfigTable, "loot/summons.csv")
      .AddFile(tables::InappTicketsTable, "loot/tickets.csv")
      .AddFile(tables::LootContentConfigTable, "loot/contents.csv")
      .AddFile(tables::LootPacksConfigTable, "loot/packs.csv")
      .AddFile(tables::BankPacksConfigTable, "loot/bank_packs.csv");
  return tables;
}

class LootConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FixtureTables eviction;
    eviction.AddFile(tables::EvictionConfigTable, "loot/gates.csv")
        .AddFile(tables::EvictionDataConfigTable, "loot/barred.csv");
    testing::ConfigurePass(gates, eviction);
    // The config holds a plain pointer to the gates and does not own them.
    config.EvictionConfig = &gates;
    testing::ConfigurePass(config, LootTables(), true);
  }

  // Declared before config so that it is destroyed after it, since config points here.
  EvictionConfig gates;
  LootConfig config;
};

TEST_F(LootConfigTest, LooksItemsUpAcrossTheItemTables) {
  ASSERT_TRUE(config[43]);
  EXPECT_EQ(config[43]->Type(), LootType::Artifact);
  EXPECT_FALSE(config[44]) << "disabled rows are left out";
  EXPECT_FALSE(config[999]);
  // A chest replaces the loot item of its id.
  EXPECT_EQ(config[50]->Type(), LootType::Chest);
  EXPECT_EQ(config.GetDescription(50, INT32_MAX)->NameID(), "LOOT_CHEST");
  ASSERT_TRUE(config.GetChest(51));
  // The key id is kept as written, although item 44 is disabled and cannot be looked up.
  EXPECT_EQ(config.GetChest(51)->KeyLootId(), 44);
  // Item 43 exists but is no chest, so the typed lookup finds nothing.
  EXPECT_FALSE(config.GetChest(43));
  ASSERT_TRUE(config.GetInappTicket(70));
  EXPECT_EQ(config.GetInappTicket(70)->InappId(), "gd.embers.small");
  EXPECT_EQ(config.GetInappTickets().size(), 1u);

  // The ticket and the item row share a unique type: the higher id wins.
  EXPECT_EQ(config[LootType::Bottle], 70);
  // Zero is a real item id here, so a missing type has to be reported as -1. Test the result
  // against -1, not for being non-zero.
  EXPECT_EQ(config[LootType::Gold], 0);
  EXPECT_EQ(config[LootType::Soul], -1);
  EXPECT_EQ(config.BossSiegeSummonItems(), (std::vector<int32_t>{60, 61}));
  EXPECT_EQ(config.LabyrinthSummonItems(), (std::vector<int32_t>{62}));
}

TEST_F(LootConfigTest, DescriptionsWaitForTheLevelGate) {
  EXPECT_EQ(gates.Get(43), 20);
  EXPECT_EQ(gates.Get(41), -1);
  EXPECT_TRUE(gates.Contains(44));
  // The gate is inclusive: item 43 has level 20, so at 19 the caller gets the secret description
  // and at 20 the item's own.
  EXPECT_EQ(config.GetDescription(43, 19)->DescriptionID(), "LOOT_LVL_RESTR");
  EXPECT_EQ(config.GetDescription(43, 19)->IconID(), "UI_loot_secret");
  EXPECT_EQ(config.GetDescription(43, 20)->DescriptionID(), "LOOT_AMULET_DESCR");
  EXPECT_EQ(config.GetDescription(43, 20)->PreviewIconID(), "amulet_big");
  // Item 41 has no gate, which reads as -1, and so is visible even at level 0.
  EXPECT_EQ(config.GetDescription(41, 0)->NameID(), "LOOT_SKULL");
  // An unknown id gets the restricted description at any level, so the caller has a description to
  // show instead of nothing.
  EXPECT_EQ(config.GetDescription(999, INT32_MAX)->DescriptionID(), "LOOT_LVL_RESTR");
}

TEST_F(LootConfigTest, PackDropsComeFromKnownContents) {
  // The identifier's type chooses the table: 4 is an unusable content here, while pack 4 further
  // down exists.
  ASSERT_FALSE(config[EntryIdentifier<LootContentEntry>(4)]) << "content of unknown loot";
  ASSERT_FALSE(config[EntryIdentifier<LootContentEntry>(5)]) << "disabled content";
  auto pack = config[EntryIdentifier<LootPackEntry>(3)];
  ASSERT_TRUE(pack);
  const PackedLootMap& drops = pack->PackedLoot();
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_FLOAT_EQ(drops.at(40).OriginalChance(), 0.4f);
  EXPECT_EQ(drops.at(40).MinCount(), 1);
  EXPECT_EQ(drops.at(40).MaxCount(), 3);
  EXPECT_FLOAT_EQ(drops.at(43).OriginalChance(), 0.6f);

  // An unknown content is left out of the drops and of the total weight.
  auto partial = config[EntryIdentifier<LootPackEntry>(4)];
  ASSERT_TRUE(partial);
  // With the unknown content out of the total, the one left holds the entire weight, so its drop
  // is certain.
  EXPECT_EQ(partial->PackedLoot().at(40).Chance(), LootPackChance::Guaranteed);
  EXPECT_TRUE(config[EntryIdentifier<LootPackEntry>(9)]) << "bank packs share the map";
  EXPECT_FALSE(config[EntryIdentifier<LootPackEntry>(5)]);
}

TEST_F(LootConfigTest, ListsAndRarities) {
  std::vector<int32_t> craft;
  for (const auto& item : config.GetLootForRandomCraft()) craft.push_back(item->ID());
  EXPECT_EQ(craft, std::vector<int32_t>{40});
  EXPECT_EQ(config.GetBaseLoot().size(), 11u);
  EXPECT_EQ(config.CompareRarity(41, 43), -1);
  EXPECT_EQ(config.CompareRarity(43, 41), 1);
  EXPECT_EQ(config.CompareRarity(40, 42), 0);
  // A known item is placed before an unknown one instead of the comparison failing.
  EXPECT_EQ(config.CompareRarity(43, 999), -1);
}

TEST_F(LootConfigTest, AFailedReloadKeepsTheDataAndASuccessfulOneReplacesIt) {
  // Both entries are taken before the reloads and read again at the end, to show that a reload
  // does not pull data from under its holders.
  auto pack = config[EntryIdentifier<LootPackEntry>(3)];
  auto amulet = config.GetEntry(43);

  // Id 40 appears twice, which makes the pass throw. Item 41 is not among these rows, so finding
  // it afterwards shows that the old data was not partly replaced.
  const std::string repeated = "id;type;rarityid;ishidden;isenabled\n40;15;10;0;1\n43;9;5;0;1\n40;15;1;0;1\n";
  EXPECT_THROW(testing::ConfigurePass(config, LootTables(repeated)), generic::ArgumentError);
  EXPECT_TRUE(config[41]);
  EXPECT_EQ(config.GetBaseLoot().size(), 11u);

  testing::ConfigurePass(config,
                         LootTables("id;type;rarityid;ishidden;isenabled\n40;15;10;0;1\n43;9;5;0;1\n"));
  EXPECT_FALSE(config[41]);
  EXPECT_FALSE(config[0]);
  // The type index is rebuilt together with the items: item 0 is gone, so Gold has no id any more.
  EXPECT_EQ(config[LootType::Gold], -1);
  // Only two item rows were given, so at least six of these entries come from the other tables.
  EXPECT_EQ(config.GetBaseLoot().size(), 8u);

  // Entries handed out before the reload stay whole, drops included.
  EXPECT_EQ(amulet->Description.NameID(), "LOOT_AMULET");
  EXPECT_EQ(pack->PackedLoot().size(), 2u);
}

TEST(LootConfig, EmptyTablesAnswerAbsent) {
  LootConfig config;
  EXPECT_FALSE(config[0]);
  EXPECT_EQ(config[LootType::Gold], -1);
  EXPECT_FALSE(config[EntryIdentifier<LootPackEntry>(1)]);
  // Even a config that was never configured gives a description that can be dereferenced.
  EXPECT_EQ(config.GetDescription(0, 0)->SmallIconID(), "currency_pack");

  FixtureTables empty;
  for (const TableDefinition* kind :
       {&tables::LootConfigTable, &tables::ChestConfigTable, &tables::SiegeBossSummonConfigTable,
        &tables::InappTicketsTable, &tables::LootContentConfigTable, &tables::LootPacksConfigTable,
        &tables::BankPacksConfigTable}) {
    empty.Add(*kind, "id;isenabled\n");
  }
  testing::ConfigurePass(config, empty);
  EXPECT_TRUE(config.GetBaseLoot().empty());
  EXPECT_TRUE(config.BossSiegeSummonItems().empty());

  // A table with a header and no rows is accepted above, but a table that is not supplied at all
  // is an error.
  FixtureTables missing;
  missing.Add(tables::LootConfigTable, "id;isenabled\n");
  EXPECT_THROW(testing::ConfigurePass(config, missing), std::runtime_error);
}

}  // namespace
}  // namespace orvik::config
