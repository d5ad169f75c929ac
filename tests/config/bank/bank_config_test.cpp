/*
 * Checks how shop lots are parsed, validated, linked to loot and looked up. Restriction cells are
 * parsed on their own first, then single lot rows go through the validator, and last the
 * BankConfigTest fixture loads a loot config, hands it to the bank and runs whole passes with
 * current and old lots. The loot config has to be ready before the bank's pass, because lots take
 * their price and contents from it.
 */
#include "config/bank/bank_config.h"

#include <gtest/gtest.h>

#include "../fixtures/fixture_tables.h"
#include "config/bank/bank_item_info.h"
#include "config/definitions/table_kinds.h"
#include "config/loot/loot_config.h"
#include "config/tables/table_validator.h"
#include "config/tables/validation_exception.h"

namespace orvik::config {
namespace {

using testing::FixtureTables;
using namespace bank_entry_extensions;

// Headers are plain C strings here so that Configure() can write header + std::string; a
// string_view would need a conversion first.
constexpr const char* kLotsHeader =
    "id;sortid;nameid;descrid;iconid;tab;currency;price;resulttype;resultvalue;discount;badge;restrictions;"
    "screeninggroups;inappid;questmark;ishidden;isenabled\n";
constexpr const char* kOldHeader =
    "id;nameid;descrid;iconid;tab;currency;price;resulttype;resultvalue;discount;badge;restrictions;"
    "screeninggroups;inappid;questmark;ishidden;isenabled\n";

TEST(BankRestrictions, CellsBecomeTargetsWithLimitsOrLists) {
  // Target names ignore case, as "day" shows, and the unknown target Foo is dropped without
  // failing the others. A single value 5 sets both limits and the list, a range 100-500 keeps its
  // lower end in the list, and a list such as 1|3|5 leaves both limits at 0.
  auto parsed = BankRestriction::Parse("Restarts:5, MaxReachedLevel:(100-500),Foo:5, day:1|3|5");
  ASSERT_EQ(parsed.size(), 3U);
  EXPECT_EQ(parsed[0], (BankRestriction{BankRestrictionTarget::Restarts, 5, 5, {5}}));
  EXPECT_EQ(parsed[1], (BankRestriction{BankRestrictionTarget::MaxReachedLevel, 100, 500, {100}}));
  EXPECT_EQ(parsed[2], (BankRestriction{BankRestrictionTarget::Day, 0, 0, {1, 3, 5}}));
  // The parentheses around a range are not written back.
  EXPECT_EQ(parsed[1].ToString(), "MaxReachedLevel:100-500");
  EXPECT_EQ(BankRestriction::Parse("VIP:3")[0].ToString(), "VIP:3");
  EXPECT_EQ(BankRestriction::Parse("Day:(1|7)")[0].List, (std::vector<int32_t>{1, 7}));
  EXPECT_TRUE(BankRestriction::Parse("").empty());
  EXPECT_FALSE(BankRestriction::IsParsableRestriction("Restarts"));
  EXPECT_FALSE(BankRestriction::IsParsableRestriction("Restarts:x"));
  // This checks the form alone: Foo:5 passes although Parse() drops it for its unknown target.
  EXPECT_TRUE(BankRestriction::IsParsableRestriction("Foo:5"));
}

TEST(BankLotsTable, ChecksEachCellByTheLotsKindAndCurrency) {
  // A valid lot: a pack for bottles.
  const std::string good = "1;1;N;D;i;1;10;50;13;L:10:5;0;;;1,2;;0;0;1";
  // Each case changes the valid lot in a few cells and names the zero-based column that must be
  // blamed; a null message means the text is not compared. Columns are those of the header with
  // the sort column, so the price is 7 and the product id 14.
  const struct {
    const char* what;
    std::string row;
    int column;  // -2: the table passes
    const char* message;
  } cases[] = {
      {"a valid lot", good, -2, nullptr},
      {"a retired kind is checked no further", "1;1;N;D;i;1;10;50;20;x;x;x;x;;x;x;x;x", -2, nullptr},
      {"an enabled lot of no kind", "1;1;N;D;i;1;10;50;0;any;0;;;1;;0;0;1", 15,
       "Please, disable Undefined entry!"},
      {"a disabled lot of no kind", "1;1;N;D;i;1;10;50;0;any;0;;;1;;0;0;0", -2, nullptr},
      {"gold for real money", "1;1;N;D;i;1;60;50;11;2;0;;;1;shop.gold;0;0;1", 7,
       "Item with type GoldPack can not be purchased by cash"},
      {"real money without a product", "1;1;N;D;i;1;60;50;13;L:10:5;0;;;1;;0;0;1", 14, nullptr},
      {"a product for bottles", "1;1;N;D;i;1;10;50;13;L:10:5;0;;;1;shop.pack;0;0;1", 14, nullptr},
      {"a soul transfer needs a dash", "1;1;N;D;i;1;10;50;5;3;0;;;1;;0;0;1", 9, nullptr},
      {"a pack that is no loot list", "1;1;N;D;i;1;10;50;13;L:x;0;;;1;;0;0;1", 9, nullptr},
      {"a badge of bottles needs a number", "1;1;N;D;i;1;10;50;13;L:10:5;0;bottles:x;;1;;0;0;1", 11, nullptr},
      {"a restriction without its value", "1;1;N;D;i;1;10;50;13;L:10:5;0;;Restarts;1;;0;0;1", 12, nullptr},
      {"no screening group", "1;1;N;D;i;1;10;50;13;L:10:5;0;;;;;0;0;1", 13, nullptr},
      {"a shop page that does not exist", "1;1;N;D;i;9;10;50;13;L:10:5;0;;;1;;0;0;1", 5, nullptr},
  };
  for (const auto& c : cases) {
    FixtureTables tables;
    tables.Add(tables::BankConfigTable, std::string(kLotsHeader) + c.row + "\n");
    // The rows that must pass leave the loop here, so the try block below handles just the
    // refusals.
    if (c.column == -2) {
      EXPECT_NO_THROW(ValidateTable(*tables.List()[0])) << c.what;
      continue;
    }
    try {
      ValidateTable(*tables.List()[0]);
      ADD_FAILURE() << c.what << " passed";
    } catch (const ConfigValidationException& e) {
      EXPECT_EQ(e.Row(), 0) << c.what;
      EXPECT_EQ(e.Column(), c.column) << c.what;
      if (c.message != nullptr) EXPECT_EQ(e.ShortMessage(), c.message) << c.what;
    }
  }
  // Ids are unique within the table, and the old lots' file has no sort column.
  FixtureTables twice;
  // The row is valid by itself, so the repeated id is the reason for the refusal.
  twice.Add(tables::BankConfigTable, std::string(kLotsHeader) + good + "\n" + good + "\n");
  EXPECT_THROW(ValidateTable(*twice.List()[0]), ConfigValidationException);
  FixtureTables old;
  old.Add(tables::BankOldLotsConfigTable,
          std::string(kOldHeader) + "1;N;D;i;1;10;50;13;L:10:5;0;;;1;;0;0;1\n");
  EXPECT_NO_THROW(ValidateTable(*old.List()[0]));
  FixtureTables misplaced;
  misplaced.Add(tables::BankOldLotsConfigTable, std::string(kLotsHeader));
  EXPECT_THROW(ValidateTable(*misplaced.List()[0]), ConfigValidationException);
}

class BankConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The three loot rows double as currencies for the lots: 1 is bottles, 19 voids and 65 cash,
    // the one that makes a lot real money.
    FixtureTables loot;
    loot.Add(tables::LootConfigTable,
             "id;type;sortid;nameid;descrid;smalliconid;iconid;previewiconid;rarityid;ishidden;isenabled;"
             "cansend\n"
             "1;1;1;BOTTLE;;;bottle;;0;0;1;1\n"
             "19;19;2;VOID;;;void;;0;0;1;1\n"
             "65;6;4;CASH;;;cash;;0;0;1;1\n")
        .AddFile(tables::ChestConfigTable, "loot/chests.csv")
        .AddFile(tables::SiegeBossSummonConfigTable, "loot/summons.csv")
        .AddFile(tables::InappTicketsTable, "loot/tickets.csv")
        .AddFile(tables::LootContentConfigTable, "loot/contents.csv")
        .AddFile(tables::LootPacksConfigTable, "loot/packs.csv")
        .AddFile(tables::BankPacksConfigTable, "loot/bank_packs.csv");
    testing::ConfigurePass(lootConfig, loot, true);
    // The bank keeps a pointer to the fixture's loot config. That config is declared before the
    // bank, so it is destroyed after it and the pointer stays valid for the bank's whole life.
    bank.LootConfig = &lootConfig;
  }
  void Configure(std::string lots, std::string old = "") {
    FixtureTables tables;
    // Both lot tables are added even when one has no rows; the empty one still carries its header.
    // In the VIP row the bonuses are pairs of stat id and value, so "5:0.1" is stat 5 with 0.1.
    tables.Add(tables::BankConfigTable, kLotsHeader + lots)
        .Add(tables::BankOldLotsConfigTable, kOldHeader + old)
        .Add(tables::VipAccountConfigTable,
             "id;nameid;iconid;bonuses;ishidden;isenabled\n1;VIP1;v1;5:0.1, 2:0.25;0;1\n");
    testing::ConfigurePass(bank, tables);
  }

  LootConfig lootConfig;
  BankConfig bank;
};

TEST_F(BankConfigTest, LotsAreReadLinkedAndLookedUp) {
  // Lot 13 is of a retired kind and lot 14 is disabled, which leaves five of the seven current
  // lots. Id 10 is in both tables with different amounts, 500 now and 100 in the old one, to show
  // which table wins each lookup.
  Configure(
      "10;1;N;D;i;1;65;2;13;L:1:500;0;limited:NEW;Restarts:2;1,2;bottles_500;0;0;1\n"
      "11;2;N;D;i;1;19;30;13;L:1:500;25;bottles:;;3;;0;0;1\n"
      "12;3;N;D;i;3;1;5;3;3600;0;;;4;;0;0;1\n"
      "13;4;N;D;i;3;1;5;20;x;0;;;4;;0;0;1\n"
      "14;5;N;D;i;3;1;5;11;1.5;0;;;4;;0;0;0\n"
      "15;6;N;D;i;1;1;5;13;L:1:10,L:50:1;0;;;4;;0;0;1\n"
      "16;7;N;D;i;1;77;5;13;L:1:0;0;;;4;;0;0;1\n",
      "10;N;D;i;1;65;2;13;L:1:100;0;;;1;bottles_500;0;0;1\n"
      "20;N;D;i;1;65;2;13;L:1:100;0;;;1;  ;0;0;1\n");
  ASSERT_EQ(bank.Entries().size(), 5U);  // the retired and the disabled rows are left out
  auto cash = bank.GetEntry(10);
  ASSERT_TRUE(cash);
  // By id the current lot comes before the old one, the reverse of the product lookup further
  // down.
  EXPECT_FALSE(cash->OldLot);
  EXPECT_TRUE(IsReal(*cash));
  EXPECT_TRUE(IsBottles(*cash));
  EXPECT_EQ(GetSimpleLootEntry(*cash).second, 500);
  EXPECT_EQ(cash->Badge.Type, BadgeType::Limited);
  EXPECT_EQ(cash->Badge.Value, "NEW");
  EXPECT_EQ(cash->ScreeningGroups, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(cash->Restrictions.size(), 1U);

  auto voids = bank.GetEntry(11);
  EXPECT_FALSE(IsReal(*voids));
  EXPECT_EQ(voids->Badge.Type, BadgeType::Bottles);
  // The badge cell is "bottles:" with nothing after the colon, and the missing number reads as
  // "0".
  EXPECT_EQ(voids->Badge.Value, "0");
  EXPECT_EQ(bank.GetEntry(12)->Seconds, 3600);
  EXPECT_EQ(bank.GetEntry(13), nullptr);
  EXPECT_EQ(bank.GetEntry(14), nullptr);

  // The pack holds ten bottles and one item 50, so it counts as a chest as well as a pack.
  auto chestPack = bank.GetEntry(15);
  EXPECT_TRUE(IsPacks(*chestPack));
  EXPECT_TRUE(chestPack->IsChest);
  EXPECT_FALSE(IsPackedLoot(*bank.GetEntry(16)));  // every element gives 0
  // Currency 77 is none of the three loot rows in SetUp(), and the lot loads with no price item
  // instead of failing the pass.
  EXPECT_EQ(bank.GetEntry(16)->LootPrice, nullptr);

  // The old lot wins its product id; a blank product id is no product; old lots are found by id only.
  EXPECT_TRUE(bank.FindEntryByProductID("bottles_500")->OldLot);
  EXPECT_EQ(bank.Products().size(), 1U);
  EXPECT_TRUE(bank.GetEntry(20)->OldLot);
  // HasEntry() looks at current lots alone, while GetEntry() falls back to the old ones.
  EXPECT_FALSE(bank.HasEntry(20));
  EXPECT_EQ(bank.FindEntryByType(BankItemType::TimeWarp)->ID(), 12);
  EXPECT_EQ(
      bank.GetVipAccountEntry(1)->Bonuses,
      (std::vector<std::pair<StatType, double>>{{StatType::GoldMultiplier, 0.1}, {StatType::DPS, 0.25}}));

  // A lot priced in bottles is paid for with the lots that sell bottles alone, whatever their amount.
  EXPECT_EQ(CurrencyToResultType(*bank.GetEntry(12)), BankItemType::Packs);
  EXPECT_EQ(CurrencyToResultType(*bank.GetEntry(16)), BankItemType::Undefined);
  std::vector<int32_t> selling;
  // Lot 12 costs bottles, so lots made up of bottles qualify: 10, 11 and also 16, which gives 0 of
  // them. Lot 15 is left out because it holds a chest item too.
  for (const auto& lot : GetBankEntriesSellingTheSameCurrency(*bank.GetEntry(12), bank.Entries()))
    selling.push_back(lot->ID());
  EXPECT_EQ(selling, (std::vector<int32_t>{10, 11, 16}));

  // Until price info is set, the price is the lot's own 30 and there is no price text; afterwards
  // both come from the price info.
  BankItemInfo info(voids);
  EXPECT_TRUE(bank_info_extensions::IsBottles(info));
  EXPECT_FALSE(bank_info_extensions::IsHorns(info) || bank_info_extensions::IsChest(info));
  EXPECT_EQ(info.Price(), 30);
  EXPECT_EQ(info.SourcePrice(), "");
  info.SetPriceInfo(std::make_shared<BankItemPriceInfo>("p", "$1.99", 1.99));
  EXPECT_EQ(info.Price(), 1.99);
  EXPECT_EQ(info.SourcePrice(), "$1.99");
}

TEST_F(BankConfigTest, AReloadKeepsNothingOfTheLotsBefore) {
  // Two passes run on one bank object. Lot 10 is missing from the second table and must be gone,
  // and lot 11 must still be linked to its loot.
  Configure("10;1;N;D;i;1;1;2;13;L:1:500;0;;;1;;0;0;1\n");
  Configure("11;1;N;D;i;1;1;2;13;L:1:500;0;;;1;;0;0;1\n");
  EXPECT_EQ(bank.GetEntry(10), nullptr);
  ASSERT_EQ(bank.Entries().size(), 1U);
  EXPECT_TRUE(IsBottles(*bank.Entries()[0]));
}

}  // namespace
}  // namespace orvik::config
