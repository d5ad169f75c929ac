// A loaded table: its lower-cased header, its rows of text cells and the typed getters that read
// them, failing with the spreadsheet cell that could not be read.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "config/tables/cell_checks.h"
#include "config/tables/cell_text.h"
#include "config/tables/table_definition.h"
#include "config/tables/validation_exception.h"
#include "framework/core/type_id.h"
#include "generic/collections/multi_value_dictionary.h"
#include "generic/collections/ranges.h"
#include "generic/csv/csv.h"
#include "generic/enums/enums.h"
#include "generic/events/enevt.h"
#include "generic/math/color.h"
#include "generic/text/span_split.h"
#include "generic/time/date_time.h"
#include "generic/time/time_span.h"

namespace orvik::config {

using generic::CsvRow;
using generic::CsvTable;

class ConfigColumn;

class ConfigTable {
 public:
  // A table of no declared kind, as a test or a reader of raw rows makes one.
  ConfigTable();
  explicit ConfigTable(const TableDefinition& definition);
  virtual ~ConfigTable() = default;
  ConfigTable(const ConfigTable&) = delete;
  ConfigTable& operator=(const ConfigTable&) = delete;

  const TableDefinition& Definition() const { return *_definition; }
  // The class name in full, and the short one.
  std::string Type() const { return _definition->FullName(); }
  std::string_view ShortType() const { return _definition->name; }
  // The source files joined by ", ".
  std::string ReadableName() const;

  // The first line becomes the header, each name lower-cased; the other lines are the data rows.
  // An empty table gives an empty header and no rows.
  void LoadData(CsvTable rows, std::vector<std::string> sourceFiles = {});
  // Whether rows are held: false before LoadData and after DropData.
  bool HasRows() const { return _loaded; }
  std::span<const CsvRow> Rows() const { return _rows; }
  std::span<const std::string> Header() const { return _header; }
  const std::vector<std::string>& SourceFiles() const { return _sourceFiles; }
  int RowsCount() const { return _rowsCount; }
  int ColumnsCount() const { return _columnsCount; }

  // The declared columns that the header check uses; empty for a table that exposes none.
  std::span<const ColumnRule> HeaderToValidate() const;
  // The declared columns that row parsers pass as their valid header.
  std::span<const ColumnRule> ValidHeader() const { return _definition->columns; }

  // Checks the header and every cell as the table's definition states: throws
  // ConfigValidationException, or reports through ValidationFailed and returns false.
  virtual bool Validate() const;
  // Builds the table's own look-ups right after loading: with typed columns, parses each row's cells
  // into them and calls ProcessRow; nothing for a plain table.
  virtual void Process();
  // The typed columns of a table class that declares them; none for the game's tables, whose kinds
  // are data.
  virtual std::span<ConfigColumn* const> Columns() const { return {}; }
  // Reads the typed columns' values of one row, after they are parsed.
  virtual void ProcessRow(int) {}
  // Drops the rows and the header, and whatever the table built of its own.
  virtual void DropData();

  // Raised by the reporting checks with (table, row, column, message).
  mutable generic::Enevt<const ConfigTable*, int, int, std::string> ValidationFailed;

  // Cell access; row and column are zero-based data-row and file-column indexes.
  bool CheckCell(int row, int column) const;
  bool CellIsEmpty(int row, int column) const;
  const std::string& GetString(int row, int column) const;
  // With `maybe`, a missing cell gives 0.
  int32_t GetInt(int row, int column, bool maybe = false) const;
  int64_t GetLong(int row, int column) const;
  float GetFloat(int row, int column) const;
  double GetDouble(int row, int column) const;
  std::vector<std::string> GetListOfUntrimmedStrings(int row, int column, std::string_view separators) const;
  std::vector<std::string> GetListOfCommaSeparatedUntrimmedStrings(int row, int column) const;
  std::vector<std::string> GetListOfCommaSeparatedTrimmedStrings(int row, int column) const;
  std::vector<int16_t> GetListOfShorts(int row, int column) const;
  generic::Color GetColor(int row, int column) const;
  // A spreadsheet serial day number, in universal time.
  generic::DateTime GetDate(int row, int column) const;
  // A number of days, or a duration text "[-][d.]hh:mm[:ss[.fffffff]]".
  generic::TimeSpan GetTimeSpan(int row, int column) const;
  generic::Range GetRange(int row, int column) const;
  generic::FloatRange GetFloatRange(int row, int column) const;
  // "name=value" items joined by ","; names trimmed and lower-cased.
  generic::MultiValueDictionary<std::string, std::string> GetKeyValueList(int row, int column) const;

  // The trimmed cell cut at any of the separators, each item trimmed and converted. An empty cell
  // fails unless `canBeEmpty`.
  template <class T, class F>
  std::vector<T> GetCollection(int row, int column, const F& converter, std::string_view separators,
                               bool canBeEmpty = true) const;
  template <class F>
  auto GetValueOrDefaultIfEmpty(const F& parseFunc, int row, int column) const {
    using T = std::invoke_result_t<F, int, int>;
    return CellIsEmpty(row, column) ? T{} : parseFunc(row, column);
  }
  template <class F>
  auto GetValueOrNullIfEmpty(const F& parseFunc, int row, int column) const {
    using T = std::invoke_result_t<F, int, int>;
    return CellIsEmpty(row, column) ? std::optional<T>() : std::optional<T>(parseFunc(row, column));
  }
  // Member names as written or camelized from snake case, or numbers; several OR-ed when the
  // enumeration is a set of flags.
  template <generic::NamedEnum E>
  E GetEnum(int row, int column) const;
  template <generic::NamedEnum E>
  std::vector<E> GetListOfEnumValues(int row, int column) const;

  // Reporting checks: each raises ValidationFailed and returns false on failure, and never throws.
  bool Validation(int row, int column, const CellCheck& check, bool maybe = false) const;
  bool ValidationFail(int row, int column, std::string message) const;

  // Every data row, each cell followed by a space and each row by a line feed.
  std::string ToString() const;

  // A column letter's index (A is 0), and a spreadsheet row number's data-row index (2 is 0).
  static int CI(char alpha) { return alpha - 'A'; }
  static int RI(int row) { return row - 2; }

  // Pair lists of config texts: "id:count" items joined by ","; a plain id or "id:" has count -1.
  static std::vector<std::pair<int64_t, int32_t>> ParseLongIntPairList(std::string_view value,
                                                                       bool skipMinusOne);
  // Groups of such lists joined by ";".
  static std::vector<std::vector<std::pair<int64_t, int32_t>>> ParseNestedLongIntPairList(
      std::string_view value);
  static std::vector<std::pair<int64_t, int64_t>> ParseLongLongPairList(std::string_view value);

 protected:
  // The cell, or a ConfigValidationException "Out of table range".
  const std::string& CellOrThrow(int row, int column) const;
  [[noreturn]] void Fail(int row, int column, std::string message) const;

 private:
  bool ValidateColumns() const;
  // The declared typed column of each file column, made on first use.
  const std::vector<ConfigColumn*>& ColumnIndex() const;

  // Guards the index, which a const table may be asked for from several threads at once.
  mutable std::mutex _columnIndexLock;
  mutable std::vector<ConfigColumn*> _columnIndex;
  mutable bool _columnIndexBuilt = false;
  const TableDefinition* _definition;
  CsvTable _rows;
  CsvRow _header;
  std::vector<std::string> _sourceFiles;
  int _rowsCount = 0;
  int _columnsCount = 0;
  bool _loaded = false;
};

// The table kind that the old interface name stands for.
using IConfigTable = ConfigTable;

// What a table kind of no declaration of its own is.
const TableDefinition& PlainTableDefinition();

template <class T, class F>
std::vector<T> ConfigTable::GetCollection(int row, int column, const F& converter,
                                          std::string_view separators, bool canBeEmpty) const {
  const std::string_view cell = cell_text::Trim(CellOrThrow(row, column));
  std::vector<T> items;
  for (std::string_view item : generic::Split(cell, separators, true)) {
    try {
      items.push_back(converter(cell_text::Trim(item)));
    } catch (const std::exception& error) {
      Fail(row, column,
           "Can't parse as collection of " + std::string(framework::TypeId::Of<T>().ShortName()) + " : " +
               error.what());
    }
  }
  if (items.empty() && !canBeEmpty) {
    Fail(row, column,
         "Can't parse as collection of " + std::string(framework::TypeId::Of<T>().ShortName()) +
             " : empty value");
  }
  return items;
}

template <generic::NamedEnum E>
E ConfigTable::GetEnum(int row, int column) const {
  const generic::EnumTable& names = generic::EnumTableOf<E>();
  const std::string& cell = CellOrThrow(row, column);
  int64_t value = 0;
  for (std::string_view part : cell_detail::EnumParts(cell, IsFlagsEnum<E>())) {
    std::optional<int64_t> one = cell_detail::ParseEnumPart(names, part);
    if (!one) Fail(row, column, "Can't parse as enum " + std::string(names.TypeName()));
    value |= *one;
  }
  return generic::EnumFromRaw<E>(value);
}

template <generic::NamedEnum E>
std::vector<E> ConfigTable::GetListOfEnumValues(int row, int column) const {
  const generic::EnumTable& names = generic::EnumTableOf<E>();
  std::vector<E> values;
  for (std::string_view item : generic::Split(CellOrThrow(row, column), ",", true)) {
    std::optional<int64_t> one = names.Parse(item, false);
    if (!one) Fail(row, column, "Can't parse as enum " + std::string(names.TypeName()));
    values.push_back(generic::EnumFromRaw<E>(*one));
  }
  return values;
}

}  // namespace orvik::config
