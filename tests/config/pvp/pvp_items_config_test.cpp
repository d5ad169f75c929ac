/*
 * Checks PVP items, their abilities and expendables, read from three tables in one pass. The
 * abilities cell of an item maps numbers to ability ids, which are resolved to the entries of the
 * abilities table. Items are found by id, expendables by type or by loot id. Repeated items and
 * malformed ability cells make the pass throw, and table validation refuses such cells as well.
 */
#include "config/pvp/pvp_items_config.h"

#include <gtest/gtest.h>

#include "../fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"

namespace orvik::config {
namespace {

using testing::FixtureTables;

FixtureTables Pvp(std::string_view items, std::string_view abilities, std::string_view expendables) {
  FixtureTables tables;
  tables
      .Add(tables::PVPItemsConfigTable,
           "id;nameid;descrid;iconid;basecost;maxlevel;bonustype;bonusvalue;abilities;ishidden;isenabled\n" +
               std::string(items))
      .Add(tables::PVPItemsAbilitiesConfigTable,
           "id;nameid;descrid;iconid;cost;bonustype;bonusvalue;ishidden;isenabled\n" + std::string(abilities))
      .Add(tables::PVPItemsExpendablesConfigTable,
           "id;nameid;descrid;iconid;lootid;effecttype;effectvalue;timer;ishidden;isenabled\n" +
               std::string(expendables));
  return tables;
}

// Ability 202 is hidden and disabled, yet item 20 below still resolves it.
constexpr std::string_view kAbilities = "201;A;AD;a;100;6;0.5;0;1\n202;B;BD;b;1e3;7;1;1;0\n";

TEST(PVPItemsConfig, ResolvesKnownAbilitiesAndListsItemsByAscendingId) {
  PVPItemsConfig config;
  // The rows are out of order to show the sorting by id. Item 30 names ability 999, which does not
  // exist: that pair is dropped without failing the pass, so of keys 5 and 10 just 5 remains. The
  // spaces in the cell are ignored.
  testing::ConfigurePass(config, Pvp("30;N;D;i;1e6;50;4;0.1; 5 : 201 , 10:999 ;0;1\n"
                                     "10;N;D;i;5;10;1;2;;1;0\n20;N;D;i;5;10;1;2;1:202;0;1\n",
                                     kAbilities, "1;E;ED;e;500;2;3;10;0;1\n"));
  std::vector<int32_t> ids;
  for (const auto& item : config.Items()) ids.push_back(item->ID);
  EXPECT_EQ(ids, (std::vector<int32_t>{10, 20, 30}));
  const auto item = config[30];
  ASSERT_TRUE(item);
  ASSERT_EQ(item->Abilities.size(), 1u);
  EXPECT_EQ(item->Abilities.at(5)->BonusType, PVPItemAbilityBonusType::ActiveRegeneration);
  EXPECT_EQ(item->BonusType, PVPItemBonusType::Armor);
  EXPECT_EQ(item->Cost, generic::Quad::Parse("1e6"));
  EXPECT_TRUE(config[10]->Abilities.empty());
  EXPECT_TRUE(config[10]->IsHidden) << "hidden and disabled rows are kept";
  EXPECT_EQ(config[20]->Abilities.at(1)->ID, 202);
  EXPECT_EQ(config[99], nullptr);
}

TEST(PVPItemsConfig, ExpendablesByTypeAndByLootId) {
  PVPItemsConfig config;
  testing::ConfigurePass(
      config,
      Pvp("", kAbilities, "1;E;ED;e;500;2;3;10;0;1\n2;E;ED;e;501;2;4;10;0;1\n3;E;ED;e;502;5;30;0;0;1\n"));
  // Expendables 1 and 2 share type 2. The later one holds the type and is the one listed, but
  // expendable 1 can still be found through its loot id 500.
  EXPECT_EQ(config[PVPExpendableType::Bomb]->ID, 2);
  EXPECT_EQ(config.FindExpendable(500)->ID, 1);
  EXPECT_EQ(config.FindExpendable(501)->ID, 2);
  // The argument is a loot id, so the id of an expendable finds nothing.
  EXPECT_EQ(config.FindExpendable(1), nullptr);
  EXPECT_EQ(config[PVPExpendableType::Peace], nullptr);
  std::vector<int32_t> ids;
  for (const auto& entry : config.Expendables()) ids.push_back(entry->ID);
  EXPECT_EQ(ids, (std::vector<int32_t>{2, 3}));
  EXPECT_DOUBLE_EQ(config[PVPExpendableType::AddTime]->EffectValue, 30);
}

TEST(PVPItemsConfig, RepeatsFailTheRunAndValidationRefusesTheCellsTheReaderRefuses) {
  PVPItemsConfig config;
  testing::ConfigurePass(config, Pvp("1;N;D;i;5;10;1;2;;0;1\n", kAbilities, ""));
  // In order: key 5 given twice in one cell, a key without an ability id, and item id 2 in two
  // rows.
  for (const char* items : {"2;N;D;i;5;10;1;2;5:201,5:202;0;1\n", "2;N;D;i;5;10;1;2;5;0;1\n",
                            "2;N;D;i;5;10;1;2;;0;1\n2;N;D;i;5;10;1;2;;0;1\n"}) {
    EXPECT_ANY_THROW(testing::ConfigurePass(config, Pvp(items, kAbilities, ""))) << items;
    EXPECT_TRUE(config[1]) << items;
    EXPECT_FALSE(config[2]) << items;
  }
  // Compares parsed results, so spaces around numbers, colons and commas must make no difference.
  EXPECT_EQ(PVPItemEntry::ParseAbilities(" 5 : 201 , 10 : 202 "),
            PVPItemEntry::ParseAbilities("5:201,10:202"));

  // Runs validation alone on a one-row table holding the given abilities cell, without a
  // configuration pass.
  const auto check = [](std::string_view cell) {
    ConfigTable table(tables::PVPItemsConfigTable);
    table.LoadData(generic::CsvUtils::LoadTable(
                       "id;nameid;descrid;iconid;basecost;maxlevel;bonustype;bonusvalue;abilities;ishidden;"
                       "isenabled\n1;N;D;i;5;10;1;2;" +
                           std::string(cell) + ";0;1\n",
                       false),
                   {"PVP.items.csv"});
    // The refused column, or -1 when the row passes.
    try {
      // The -2 keeps a plain false result apart from both a pass and a refused column.
      return table.Validate() ? -1 : -2;
    } catch (const ConfigValidationException& error) {
      return error.Column();
    }
  };
  EXPECT_EQ(check("5:201, 10:202"), -1);
  EXPECT_EQ(check(""), -1);
  // Columns count from 0, so 8 is the abilities cell. These are the two malformed cells that made
  // the pass throw above.
  EXPECT_EQ(check("5:201,5:202"), 8);
  EXPECT_EQ(check("5"), 8);
}

}  // namespace
}  // namespace orvik::config
