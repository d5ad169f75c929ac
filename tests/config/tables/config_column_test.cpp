/*
 * Checks typed columns inside a table class, from matching the header to parsing cells and
 * reporting failures. PricesTable registers its columns with the base class, which fills their
 * Value before each ProcessRow call. One test processes valid rows, the other listens to the
 * validation event.
 */
#include "config/tables/config_column.h"

#include <gtest/gtest.h>

#include "config/tables/config_table.h"

namespace orvik::config {
namespace {

// A table class that declares typed columns and reads their values row by row.
class PricesTable final : public ConfigTable {
 public:
  PricesTable() {
    _id = Col::Int("id");
    _price = Col::Double("price");
    _note = Col::String("note")->Optional();
    // These plain pointers refer to columns owned by the members above and stay valid because
    // those are not reassigned.
    _columns = {_id.get(), _price.get(), _note.get()};
  }
  std::span<ConfigColumn* const> Columns() const override { return _columns; }
  // Value holds the current row's cell and changes with the next row, so the pair is copied out
  // here.
  void ProcessRow(int) override { seen.emplace_back(_id->Value, _price->Value); }

  std::vector<std::pair<int32_t, double>> seen;
  std::unique_ptr<TypedColumn<int32_t>> _id;
  std::unique_ptr<TypedColumn<double>> _price;
  std::unique_ptr<TypedColumn<std::string>> _note;
  std::vector<ConfigColumn*> _columns;
};

struct Reports {
  std::vector<std::string> lines;
  void On(const ConfigTable*, int row, int column, std::string message) {
    lines.push_back(std::to_string(row) + "," + std::to_string(column) + " " + message);
  }
};

TEST(ConfigColumn, ColumnsParseTheirCellsRowByRow) {
  PricesTable table;
  // Columns are found by name, whatever their order; "extra" is ignored, and the missing "note" is
  // allowed because it is optional.
  table.LoadData(generic::CsvUtils::LoadTable("price;extra;id\n1,5;x;7\n2;y;8\n", false));
  table.Process();
  EXPECT_EQ(table.seen, (std::vector<std::pair<int32_t, double>>{{7, 1.5}, {8, 2}}));
  EXPECT_EQ(table._id->Count(), 2);
  table.DropData();
  EXPECT_EQ(table._id->Count(), 0);
  EXPECT_EQ(table._id->Value, 0);
}

TEST(ConfigColumn, ValidationReportsEveryFailureAndThrowsNothing) {
  PricesTable table;
  table.LoadData(generic::CsvUtils::LoadTable("price;note\nx;a\n2;b\n", false));
  Reports reports;
  table.ValidationFailed.Please(true, &reports, &Reports::On);
  EXPECT_FALSE(table.Validate());
  // The missing column has no cell, hence -1,-1, and it does not stop the check of the price
  // cells.
  EXPECT_EQ(reports.lines,
            (std::vector<std::string>{"-1,-1 Required column 'id' not found", "0,0 expected Double"}));
  EXPECT_EQ(Col::Bool("b")->ValidationHint(), "Bool");
  EXPECT_TRUE(Col::IntOrEmpty("n")->Validate(" "));
}

}  // namespace
}  // namespace orvik::config
