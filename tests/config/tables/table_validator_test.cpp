/*
 * Loads short semicolon-separated texts into config tables and checks what validation makes of
 * them. The header tests call the matching functions directly, while the table tests build their
 * tables with Load; FailureOf folds the outcome of a validation into one string to compare. The
 * three definitions share the same two column rules and differ in how the header is checked and
 * how a failure is delivered.
 */
#include "config/tables/table_validator.h"

#include <gtest/gtest.h>

#include "config/tables/cell_checks.h"
#include "config/tables/config_table.h"
#include "config/tables/header_check.h"

namespace orvik::config {
namespace {

namespace cve = ConfigValidationExtensions;

const ColumnRule kColumns[] = {{"id", checks::UniquePositiveInt}, {"nameid", checks::String}};
const TableDefinition kStrict{.name = "XConfigTable", .files = "a.b.csv", .columns = kColumns};
const TableDefinition kReport{
    .name = "RConfigTable", .files = "r.csv", .columns = kColumns, .failure = FailureForm::Report};
const TableDefinition kPresence{
    .name = "PConfigTable", .files = "p.csv", .columns = kColumns, .header = HeaderCheck::Presence};

// Definitions passed here are namespace constants, so they outlive the returned table whether it
// keeps a reference or a copy.
std::unique_ptr<ConfigTable> Load(const TableDefinition& definition, std::string_view text) {
  auto table = std::make_unique<ConfigTable>(definition);
  table->LoadData(generic::CsvUtils::LoadTable(text, false), {std::string(definition.files)});
  return table;
}

// "reported" stands for a validation that returned false without throwing; any other exception
// type passes through and fails the test.
std::string FailureOf(const ConfigTable& table) {
  try {
    return table.Validate() ? "passes" : "reported";
  } catch (const ConfigValidationException& error) {
    return error.what();
  }
}

std::vector<std::string> Header(std::initializer_list<const char*> names) {
  return {names.begin(), names.end()};
}

TEST(HeaderCheck, TakeIndexIgnoresCaseAndFindsTheFirst) {
  const auto header = Header({"name", "id", "ID"});
  EXPECT_EQ(cve::TakeIndex(header, "ID"), 1);
  EXPECT_EQ(cve::TakeIndex(header, " "), -1);
  EXPECT_EQ(cve::TakeIndex(kColumns, "NAMEID"), 1);
  EXPECT_EQ(cve::TakeIndex(kColumns, "nameid"), 1);
  EXPECT_EQ(cve::TakeIndex(kColumns, "other"), -1);
}

TEST(HeaderCheck, DefaultDemandsDeclaredColumnsFirstInOrder) {
  EXPECT_TRUE(cve::Validate(Header({"id", "nameid", "extra"}), kColumns));
  EXPECT_FALSE(cve::Validate(Header({"nameid", "id"}), kColumns));
  // The last flag lifts the order rule, and the one before it lets declared columns be absent, as
  // the next cases show.
  EXPECT_TRUE(cve::Validate(Header({"nameid", "id"}), kColumns, std::nullopt, false, true));
  EXPECT_FALSE(cve::Validate(Header({"id"}), kColumns));
  EXPECT_TRUE(cve::Validate(Header({"id"}), kColumns, std::nullopt, true, true));
  // A blank column name is refused even with both flags set.
  EXPECT_FALSE(cve::Validate(Header({"id", " "}), kColumns, std::nullopt, true, true));
  // Setting the third argument to true refuses undeclared columns such as "x"; the first case,
  // without it, accepts "extra".
  EXPECT_FALSE(cve::Validate(Header({"id", "nameid", "x"}), kColumns, true));
}

TEST(TableValidator, HeaderAndCellFailuresNameTheirPlace) {
  EXPECT_EQ(FailureOf(*Load(kStrict, "id;nameid\n1;a\n2;b\n")), "passes");
  EXPECT_EQ(FailureOf(*Load(kStrict, "nameid;id\na;1\n")), "Table a.b.csv(XConfigTable) : Invalid header");
  // The repeated id sits in the second data row: the message counts the header as row 1, hence 3,
  // and letters columns from A.
  EXPECT_EQ(FailureOf(*Load(kStrict, "id;nameid;extra\n1;a;?\n1;b;?\n")),
            "Table a.b.csv(XConfigTable) col 'id' cell [3, A] value '1' : Validation failed");
  // A row that ends before a declared column fails at the first missing one; undeclared ones may be left out.
  EXPECT_EQ(FailureOf(*Load(kStrict, "id;nameid\n1;a\n2\n")),
            "Table a.b.csv(XConfigTable) col 'nameid' cell [3, B] : The row ends before this column");
  EXPECT_EQ(FailureOf(*Load(kStrict, "id;nameid;extra\n1;a\n")), "passes");
  EXPECT_EQ(FailureOf(*Load(kPresence, "nameid\nx\n")),
            "Table p.csv(PConfigTable) : Headers are not valid! Missing value ID!");
}

TEST(TableValidator, ReportingFormReportsOnceAndReturnsFalse) {
  auto table = Load(kReport, "id;nameid\n-1;\n");
  std::vector<std::string> reports;
  struct Listener {
    std::vector<std::string>* reports;
    void On(const ConfigTable*, int row, int column, std::string message) {
      reports->push_back(std::to_string(row) + "," + std::to_string(column) + " " + message);
    }
  } listener{&reports};
  table->ValidationFailed.Please(true, &listener, &Listener::On);
  EXPECT_FALSE(table->Validate());
  // Listeners get zero-based data indexes, so the first data row and first column are 0,0, unlike
  // the [3, A] style of thrown messages.
  EXPECT_EQ(reports, std::vector<std::string>{"0,0 Can't validate as UniqueInt"});
}

TEST(TableValidator, HeaderOrderMessageListsTheOrder) {
  auto table = Load(kStrict, "id;name\n");
  try {
    ValidateHeaderInOrder(*table);
    FAIL();
  } catch (const ConfigValidationException& error) {
    EXPECT_EQ(error.ShortMessage().value(),
              "Header order is not valid! Expected 'nameid', found 'name'!\nCorrect order is: [id,nameid]");
  }
}

}  // namespace
}  // namespace orvik::config
