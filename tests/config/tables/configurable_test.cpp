/*
 * Covers the pieces a config class is built from: finding its tables by kind, staging data across
 * a pass, typed entry ids, reading declared cells and parsing loot text. The tests are independent
 * of each other and use tiny local definitions and types. The staging test is the one where call
 * order matters, as it walks StagedData through successful and failed passes.
 */
#include "config/tables/configurable.h"

#include <gtest/gtest.h>

#include "config/loot/loot_format.h"
#include "config/tables/entries.h"

namespace orvik::config {
namespace {

const TableDefinition kLootPacks{.name = "LootPacksConfigTable"};
// The base pointer makes this kind an extension of the loot packs, so a bank table also answers a
// search for kLootPacks.
const TableDefinition kBankPacks{.name = "BankPacksConfigTable", .base = &kLootPacks};
const TableDefinition kOther{.name = "OtherConfigTable"};

class PacksConfig final : public BaseConfigurable {
 public:
  // Does nothing; the class is here to call GetTableOrThrowEx and to give its name to the error
  // text.
  generic::Steps Configure(bool, ConfigTables) override { co_return; }
};

TEST(Configurable, GetTableOrThrowExTakesTheFirstOfTheKindOrItsExtensions) {
  ConfigTable bank(kBankPacks);
  ConfigTable loot(kLootPacks);
  PacksConfig config;
  // Both tables match and the first in the list wins. The plain loot table would not match
  // kBankPacks, as the relation runs one way.
  EXPECT_EQ(&config.GetTableOrThrowEx({&bank, &loot}, kLootPacks), &bank);
  EXPECT_EQ(&config.GetTableOrThrowEx({&bank, &loot}, kBankPacks), &bank);
  try {
    config.GetTableOrThrowEx({&loot}, kOther);
    FAIL();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "[PacksConfig] orvik::config::OtherConfigTable was not found!");
  }
}

TEST(Configurable, SingleTableRefusesNoneAndSeveralOfTheKind) {
  ConfigTable bank(kBankPacks);
  ConfigTable loot(kLootPacks);
  // Null entries in the list are skipped and do not count as tables.
  EXPECT_EQ(&SingleTable(ConfigTables{&bank, nullptr}, kLootPacks, "none", "many"), &bank);
  EXPECT_EQ(FindTable({&bank, &loot}, kOther), nullptr);
  // The bank table counts as a loot table too, so there are two matches. The template argument
  // chooses the exception type.
  EXPECT_THROW(SingleTable<std::invalid_argument>({&bank, &loot}, kLootPacks, "none", "many"),
               std::invalid_argument);
  try {
    SingleTable({&bank, &loot}, kLootPacks, "none", "many");
    FAIL();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "many");
  }
  try {
    SingleTable({&loot}, kOther, "none", "many");
    FAIL();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "none");
  }
}

struct Numbers {
  std::vector<int> values;
};

TEST(Configurable, StagedDataKeepsThePreviousDataUntilThePassSucceeds) {
  StagedData<Numbers> data;
  data.Begin();
  data.Building().values = {1};
  data.Commit();
  // Settle closes a pass that went through; until then a committed pass can still be reverted.
  data.Settle();
  EXPECT_EQ(data.Live().values, std::vector<int>{1});

  // A pass that fails before its commit leaves the data in force.
  data.Begin();
  data.Building().values = {2};
  data.Revert();
  EXPECT_EQ(data.Live().values, std::vector<int>{1});

  // One that fails after its commit (while linking) restores it.
  data.Begin();
  data.Building().values.push_back(3);
  data.Commit();
  // The result is 3 alone, so Begin hands out fresh data: neither the live 1 nor the 2 of the
  // reverted pass is carried into it.
  EXPECT_EQ(data.Live().values, std::vector<int>{3});
  data.Revert();
  EXPECT_EQ(data.Live().values, std::vector<int>{1});
}

struct Pack {};
struct Content {};

TEST(Entries, IdentifiersAreTypedValues) {
  EntryIdentifier<Pack> a = 5;
  EntryIdentifier<Pack> b(5);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.ToString(), "5");
  // Ids of different entry types do not compare at all, so mixing them up fails at compile time.
  static_assert(!std::equality_comparable_with<EntryIdentifier<Pack>, EntryIdentifier<Content>>);
  EXPECT_EQ(std::hash<EntryIdentifier<Pack>>()(a), std::hash<int32_t>()(5));
}

TEST(Entries, DeclaredCellsAreFoundByName) {
  const ColumnRule declared[] = {{"id", {}}, {"ishidden", {}}, {"isenabled", {}}};
  const std::vector<std::string> header = {"isenabled", "extra", "id"};
  ClickerConfigEntry entry;
  // The index k counts in the declared columns, not in the header. The cell "7" stands third but
  // arrives as k 0, "extra" is skipped, and "ishidden" has no column, so its field keeps its
  // default.
  ForEachDeclaredCell(CsvRow{"1", "junk", "7"}, header, declared, [&](int k, std::string_view cell) {
    if (k == 0) entry.ID = generic::parse::ToInt(cell);
    if (k == 1) entry.IsHidden = generic::parse::ToBoolFromInt(cell);
    if (k == 2) entry.IsEnabled = generic::parse::ToBoolFromInt(cell);
  });
  EXPECT_EQ(entry.ID, 7);
  EXPECT_TRUE(entry.IsEnabled);
  EXPECT_FALSE(entry.IsHidden);
  // The row has one cell while the header places "id" third, and that is an error, not an empty
  // cell.
  EXPECT_THROW(ForEachDeclaredCell(CsvRow{"1"}, header, declared, [](int, std::string_view) {}),
               std::out_of_range);
}

TEST(LootFormat, ReadsTheLootListText) {
  using L = LootFormat;
  // An empty list and no value differ: "-1" parses to nothing, while one bad piece such as the x
  // in "3,x" refuses the whole text. Empty pieces are skipped, but a blank one is refused. A
  // missing amount becomes 1, a range such as 10 to 20 fills the last two numbers, and 10000 is
  // the largest amount accepted for a plain id.
  const std::pair<const char*, std::optional<std::vector<L>>> cases[] = {
      {"3", std::vector<L>{L(true, 3, 1, 0)}},
      {"3:2,L:7:100", std::vector<L>{L(true, 3, 2, 0), L(false, 7, 100, 0)}},
      {"0,L:7:5", std::vector<L>{L(false, 7, 5, 0)}},
      {"L:5:( 10 )-( 20 )", std::vector<L>{L(false, 5, 10, 20)}},
      {"L:5:-3", std::vector<L>{L(false, 5, -3, 0)}},
      {"L:5:1-2-3", std::vector<L>{L(false, 5, 1, 2)}},
      {"L::5", std::vector<L>{L(false, 5, 1, 0)}},
      {"l5:9", std::vector<L>{L(false, 9, 1, 0)}},
      {"5,,6", std::vector<L>{L(true, 5, 1, 0), L(true, 6, 1, 0)}},
      {" 5 : 2 ", std::vector<L>{L(true, 5, 2, 0)}},
      {"-1", std::vector<L>{}},
      {"5:10000", std::vector<L>{L(true, 5, 10000, 0)}},
      {"5:10001", std::nullopt},
      {"5:1000000000000", std::nullopt},
      {"L:5:(3)", std::nullopt},
      {"L:5:2-", std::nullopt},
      {"3,x", std::nullopt},
      {"5, ,6", std::nullopt},
      {"L", std::nullopt},
      {" ", std::nullopt},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(LootFormat::ParseListFromString(text), expected) << text;
  // Copy multiplies both ends of the range: 2 and 5 become 6 and 15.
  EXPECT_EQ(L(false, 7, 2, 5).Copy(3), L(false, 7, 6, 15));
  EXPECT_EQ(L(false, 5, 2, 0).GetHashCode(), L(false, 5, 2, 0).GetHashCode());
  EXPECT_NE(L(true, 5, 2, 0), L(false, 5, 2, 0));
}

}  // namespace
}  // namespace orvik::config
