/*
 * Exercises ConfigTable from loading text to reading typed cells and wording errors. Load() builds
 * a table over a two-column definition and keeps it alive, and FailureOf() turns a thrown
 * ConfigValidationException into its message for comparison. Getters throw on a bad cell, whereas
 * the Validation calls return false and raise an event. Indexes passed in count data rows from 0,
 * while messages use spreadsheet positions.
 */
#include "config/tables/config_table.h"

#include <gtest/gtest.h>

#include "config/tables/cell_checks.h"

namespace orvik::config {
namespace {

const ColumnRule kColumns[] = {{"id", checks::Int}, {"nameid", checks::String}};
const TableDefinition kSample{.name = "XConfigTable", .files = "a.b.csv", .columns = kColumns};

// Tables live until the program ends, so that a test can hold one by reference.
ConfigTable& Load(const TableDefinition& definition, std::string_view text) {
  // The vector holds pointers, so its growth moves those and not the tables, and references handed
  // out earlier stay valid.
  static std::vector<std::unique_ptr<ConfigTable>> tables;
  tables.push_back(std::make_unique<ConfigTable>(definition));
  tables.back()->LoadData(generic::CsvUtils::LoadTable(text, false), {"a.b.csv"});
  return *tables.back();
}

// Other exception types pass through and fail the test, and an action that does not throw gives
// "no failure".
std::string FailureOf(const auto& action) {
  try {
    action();
  } catch (const ConfigValidationException& error) {
    return error.what();
  }
  return "no failure";
}

TEST(ConfigTable, LoadsLowerCasedHeaderAndRowsAsTheyStand) {
  ConfigTable& table = Load(kSample, "ID;NameId\n1; a \n2\n");
  EXPECT_EQ(std::vector<std::string>(table.Header().begin(), table.Header().end()),
            (std::vector<std::string>{"id", "nameid"}));
  ASSERT_EQ(table.RowsCount(), 2);
  EXPECT_EQ(table.GetString(0, 1), " a ");
  // The short second row keeps its single cell and is not padded to the header's width.
  EXPECT_EQ(table.Rows()[1].size(), 1u);
  EXPECT_EQ(table.ColumnsCount(), 2);
  EXPECT_EQ(table.ReadableName(), "a.b.csv");
}

TEST(ConfigTable, HeaderOnlyTableHasNoRowsAndDropLeavesNone) {
  ConfigTable& table = Load(kSample, "id;nameid\n");
  // HasRows is true as soon as a header is loaded, even with no data row; only dropping the data
  // makes it false.
  EXPECT_TRUE(table.HasRows());
  EXPECT_EQ(table.RowsCount(), 0);
  table.DropData();
  EXPECT_FALSE(table.HasRows());
  EXPECT_TRUE(table.Header().empty());
  EXPECT_FALSE(table.CheckCell(0, 0));
}

TEST(ConfigTable, GettersNameTheFailingCell) {
  ConfigTable& table = Load(kSample, "id;nameid\nx;1.5\n2;1,5\n");
  EXPECT_EQ(
      FailureOf([&] {
        // Row 0 is shown as 2, since the count starts at 1 and the header takes the first line;
        // column 0 is A. The message is compared by its beginning, because the parser's own text
        // follows.
        table.GetInt(0, 0);
      }).rfind("Table a.b.csv(XConfigTable) col 'id' cell [2, A] value 'x' : Can't parse as Integer : ", 0),
      0u);
  // The last argument makes a cell outside the table read as 0; without it the same call throws.
  EXPECT_EQ(table.GetInt(10, 0, true), 0);
  EXPECT_EQ(FailureOf([&] { table.GetInt(10, 0); }),
            "Table a.b.csv(XConfigTable) col 'id' cell [12, A] : Out of table range");
  EXPECT_FLOAT_EQ(table.GetFloat(0, 1), 1.5f);
  // A comma works as the decimal sign too.
  EXPECT_DOUBLE_EQ(table.GetDouble(1, 1), 1.5);
  EXPECT_EQ(table.GetLong(1, 0), 2);
}

TEST(ConfigTable, OverflowIsAnErrorNotAWrap) {
  ConfigTable& table = Load(kSample, "id;nameid\n2147483648;x\n");
  EXPECT_NE(FailureOf([&] { table.GetInt(0, 0); }).find("Can't parse as Integer"), std::string::npos);
  // One above the 32-bit maximum fails as an int but fits a long.
  EXPECT_EQ(table.GetLong(0, 0), 2147483648);
}

TEST(ConfigTable, DatesAreSpreadsheetDayNumbers) {
  ConfigTable& table = Load(kSample, "id;nameid\n45000.5;1.5\n");
  // The whole part counts days and the fraction is the time of day, so .5 is noon. As a time span,
  // 1.5 days are 36 hours.
  EXPECT_EQ(table.GetDate(0, 0), generic::DateTime(2023, 3, 15, 12, 0, 0));
  EXPECT_EQ(table.GetTimeSpan(0, 1), generic::TimeSpan::FromHours(36));
}

TEST(ConfigTable, ListReaders) {
  ConfigTable& table = Load(kSample, "id;nameid\n a , b ,,c;k = v, K=w, a=2=9, e=\n");
  EXPECT_EQ(table.GetListOfCommaSeparatedTrimmedStrings(0, 0), (std::vector<std::string>{"a", "b", "c"}));
  // Both readers drop the empty piece between the commas; they differ only in the spaces around
  // the others.
  EXPECT_EQ(table.GetListOfCommaSeparatedUntrimmedStrings(0, 0),
            (std::vector<std::string>{" a ", " b ", "c"}));
  auto pairs = table.GetKeyValueList(0, 1);
  // Keys ignore case, so "k" and "K" collect their values under one key. In "a=2=9" the part after
  // the second sign is dropped, and "e=" gives an empty value, not a missing key.
  EXPECT_EQ(pairs["k"], (std::vector<std::string>{"v", "w"}));
  EXPECT_EQ(pairs["a"], (std::vector<std::string>{"2"}));
  EXPECT_EQ(pairs["e"], (std::vector<std::string>{""}));
  auto ints = table.GetCollection<int>(0, 0, [](std::string_view) { return 1; }, ",");
  // The parser returns 1 for whatever it gets, so three results show that the empty piece never
  // reached it.
  EXPECT_EQ(ints.size(), 3u);
  EXPECT_NE(FailureOf([&] {
              table.GetCollection<int>(
                  0, 0, [](std::string_view s) { return generic::parse::ToInt(s); }, ",");
            }).find("Can't parse as collection of int"),
            std::string::npos);
}

TEST(ConfigTable, PairListReaders) {
  using Pairs = std::vector<std::pair<int64_t, int32_t>>;
  // A number standing alone gets -1 as its partner, except a lone -1, which gets 0. With the flag
  // set the lone -1 is left out.
  EXPECT_EQ(ConfigTable::ParseLongIntPairList("5:2, 7, -1", false), (Pairs{{5, 2}, {7, -1}, {-1, 0}}));
  EXPECT_EQ(ConfigTable::ParseLongIntPairList("5:2, 7, -1", true), (Pairs{{5, 2}, {7, -1}}));
  EXPECT_EQ(ConfigTable::ParseLongIntPairList("  ", true), Pairs{});
  // The blank group between the semicolons is skipped, leaving two.
  EXPECT_EQ(ConfigTable::ParseNestedLongIntPairList("1:2; ;3").size(), 2u);
}

ORVIK_ENUM(Ritual, int32_t, None = 0, DarkRitual = 1, LightRitual = 2)
ORVIK_ENUM(StatMask, int32_t, None = 0, Atk = 1, Wis = 2, Agi = 4)
ORVIK_CONFIG_FLAGS(StatMask)

TEST(ConfigTable, EnumCells) {
  ConfigTable& table = Load(kSample, "id;nameid\ndark_ritual;Atk|Wis Agi\nnope;5\n");
  EXPECT_EQ(table.GetEnum<Ritual>(0, 0), Ritual::DarkRitual);
  // Names may be joined by a bar or a space, and their values combine: 1, 2 and 4 make 7.
  EXPECT_EQ(table.GetEnum<StatMask>(0, 1), static_cast<StatMask>(7));
  // A number is taken as it stands, even 5, which Ritual does not declare.
  EXPECT_EQ(table.GetEnum<Ritual>(1, 1), static_cast<Ritual>(5));
  EXPECT_EQ(FailureOf([&] { table.GetEnum<Ritual>(1, 0); }).substr(0, 4), "Tabl");
  EXPECT_NE(FailureOf([&] { table.GetEnum<Ritual>(1, 0); }).find("Can't parse as enum Ritual"),
            std::string::npos);
}

TEST(ConfigTable, ReportingChecksRaiseTheEventAndReturnFalse) {
  ConfigTable& table = Load(kSample, "id;nameid\nx;y\n");
  std::vector<std::string> reports;
  struct Listener {
    std::vector<std::string>* reports;
    void On(const ConfigTable*, int row, int column, std::string message) {
      reports->push_back(std::to_string(row) + ":" + std::to_string(column) + " " + message);
    }
  } listener{&reports};
  // The listener must be subscribed before the checks, since the reports are collected as they are
  // raised.
  table.ValidationFailed.Please(true, &listener, &Listener::On);
  EXPECT_FALSE(table.Validation(0, 0, checks::Int));
  EXPECT_TRUE(table.Validation(0, 1, checks::String));
  // The flag lets a cell outside the table pass without a report, so only the same call without it
  // adds the "4:0" line below.
  EXPECT_TRUE(table.Validation(4, 0, checks::Int, true));
  EXPECT_FALSE(table.Validation(4, 0, checks::Int));
  EXPECT_EQ(reports, (std::vector<std::string>{"0:0 Can't validate as Int", "4:0 Out of table range"}));
  // A check that remembers earlier rows has nothing to remember here, and still checks the cell.
  EXPECT_FALSE(table.Validation(0, 0, checks::UniqueInt));
}

TEST(ConfigValidationMessage, WordsCellsHeadersAndColumns) {
  ConfigTable& table = Load(kSample, "id\nx\n");
  EXPECT_EQ(ConfigValidationException(&table, 0, 0).what(),
            std::string("Table a.b.csv(XConfigTable) col 'id' cell [2, A] value 'x' : Validation failed"));
  // A row and column of -1 mean the whole table, so no position is printed.
  EXPECT_EQ(ConfigValidationException(&table, -1, -1, "Invalid header").what(),
            std::string("Table a.b.csv(XConfigTable) : Invalid header"));
  // Column 3 lies outside the header: its letter D is still shown, but neither a name nor a value.
  EXPECT_EQ(ConfigValidationException(&table, 0, 3).what(),
            std::string("Table a.b.csv(XConfigTable) cell [2, D] : Validation failed"));
  // An empty message is kept as given and not replaced by the default wording.
  EXPECT_EQ(ConfigValidationException(&table, 4, -1, "").what(),
            std::string("Table a.b.csv(XConfigTable) row 6 : "));
  // The letters have no zero digit, so counting goes from Z to AA. One and two letters together
  // name 26 + 676 = 702 columns, which makes index 701 ZZ and 702 AAA.
  const std::pair<int, std::string> columns[] = {{0, "A"},   {25, "Z"},   {26, "AA"},
                                                 {27, "AB"}, {701, "ZZ"}, {702, "AAA"}};
  for (const auto& [index, letters] : columns) EXPECT_EQ(ConfigValidationMessage::Column(index), letters);
}

}  // namespace
}  // namespace orvik::config
