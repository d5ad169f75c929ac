/*
 * Checks that marketplace rules come from the constants table and tradable items from the
 * marketplace table, both read in one configuration pass. A successful pass replaces the previous
 * state completely, and a failed one leaves it alone. Item names are not in the tables: they are
 * filled later through a callback and refreshed after a language change.
 */
#include "config/market/marketplace_config.h"

#include <gtest/gtest.h>

#include "../fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"

namespace orvik::config {
namespace {

using testing::FixtureTables;

FixtureTables Market(std::string_view constants, std::string_view items) {
  FixtureTables tables;
  tables.Add(tables::ConstantsConfigTable, "key;value\n" + std::string(constants));
  tables.Add(tables::MarketplaceMainConfigTable,
             "itemid;depositprice;minprice;type;includetowishes\n" + std::string(items));
  return tables;
}

TEST(MarketplaceConfig, ReadsTheRulesWithTheirDefaultsAndTheLastRowOfAnItem) {
  MarketplaceConfig config;
  // The influence value 5000000000 does not fit in 32 bits, so this row also guards the wider
  // type. Item 101 appears twice to show that its second row replaces the first as a whole,
  // including the empty wish cell, which reads as false.
  testing::ConfigurePass(config, Market("marketplace_min_lvl;50\nmarketplace_min_inf_points;5000000000\n"
                                        "marketplace_lot_limit;4\nmarketplace_comission;7\n"
                                        "marketplace_lot_expires_in;48\nmarketplace_request_limit;abc\n",
                                        "101;5;100;Loot;1\n101;6;200;Equip;\n102;1;2;Chest;1\n"));
  EXPECT_EQ(config.MinLvl4LotCreation(), 50);
  EXPECT_EQ(config.MinInfluence4LotCreation(), 5000000000);
  EXPECT_EQ(config.PlayerLotLimit(), 4);
  EXPECT_EQ(config.Comission(), 7);
  EXPECT_EQ(config.PutUpTime(), 48);
  EXPECT_EQ(config.LotItemsLimit(), 1000) << "absent";
  EXPECT_EQ(config.WishesLimit(), 10) << "not a number";
  ASSERT_EQ(config.Loot().size(), 2u);
  EXPECT_EQ(config.Loot().at(101).MinPrice, 200);
  EXPECT_EQ(config.Loot().at(101).Type, MarketplaceLootType::Equip);
  EXPECT_FALSE(config.Loot().at(101).CanWish);

  // Now the item limit is given and the commission is left out, the reverse of the first pass, so
  // a leftover 7 would be noticed.
  testing::ConfigurePass(config, Market("marketplace_max_items;20\nmarketplace_request_limit;3\n", ""));
  EXPECT_EQ(config.LotItemsLimit(), 20);
  EXPECT_EQ(config.WishesLimit(), 3);
  EXPECT_EQ(config.Comission(), 0) << "a load keeps nothing of the one before";
  EXPECT_TRUE(config.Loot().empty());
}

TEST(MarketplaceConfig, NeedsExactlyOneTableOfEachKindAndKeepsThePreviousRulesOtherwise) {
  MarketplaceConfig config;
  testing::ConfigurePass(config, Market("marketplace_comission;7\n", "101;5;100;Loot;1\n"));
  FixtureTables onlyConstants;
  onlyConstants.Add(tables::ConstantsConfigTable, "key;value\n");
  EXPECT_THROW(testing::ConfigurePass(config, onlyConstants), std::runtime_error);
  // Market already adds a constants table, so this one makes two of that kind.
  FixtureTables twice = Market("", "");
  twice.Add(tables::ConstantsConfigTable, "key;value\n");
  EXPECT_THROW(testing::ConfigurePass(config, twice), std::runtime_error);
  EXPECT_EQ(config.Comission(), 7);
  EXPECT_EQ(config.Loot().size(), 1u);
}

TEST(MarketplaceConfig, NamesAreFilledOnceALanguage) {
  MarketplaceConfig config;
  testing::ConfigurePass(config, Market("", "101;5;100;Loot;1\n"));
  generic::Enevt<std::string> languageUpdated;
  // The config has to be subscribed before the dispatch below, or it would keep the old names.
  config.ListenForLanguage(languageUpdated);
  int calls = 0;
  std::string title = "Dusk Ore";
  auto describe = [&](int32_t) {
    ++calls;
    return title;
  };
  // With one item in the table, each real fill calls describe once; the second request finds the
  // names filled and makes no call. Names are stored in lower case.
  config.TryFillLootNames(describe);
  config.TryFillLootNames(describe);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(config.Loot().at(101).Name, "dusk ore");

  title = "Minerai";
  // The event by itself fetches nothing here: it makes the next fill request call describe again.
  languageUpdated.Dispatch("French");
  config.TryFillLootNames(describe);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(config.Loot().at(101).Name, "minerai");
}

}  // namespace
}  // namespace orvik::config
