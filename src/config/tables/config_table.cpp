/*
 * Holds a loaded table as text cells and turns them into typed values on request. LoadData splits
 * the header from the rows; for a table with typed columns, Validate then checks the cells and
 * Process feeds them to the columns row by row. Both use an index from file column to typed
 * column, built on first use and marked stale by LoadData and DropData. Getters for numbers,
 * colors, times and ranges go through Read, which turns a parser's exception into a
 * ConfigValidationException for that cell. The column checks instead report through
 * ValidationFailed and return false, so one run can report several failures.
 */
#include "config/tables/config_table.h"

#include <cmath>

#include "config/tables/config_column.h"
#include "config/tables/table_validator.h"
#include "generic/text/parsing.h"

namespace orvik::config {
namespace {

const TableDefinition kPlain{.name = "ConfigTable", .header = HeaderCheck::None};

}  // namespace

const TableDefinition& PlainTableDefinition() { return kPlain; }

ConfigTable::ConfigTable() : _definition(&kPlain) {}
// Only the address is kept, so the definition must outlive the table.
ConfigTable::ConfigTable(const TableDefinition& definition) : _definition(&definition) {}

std::string ConfigTable::ReadableName() const {
  std::string name;
  for (const std::string& file : _sourceFiles) {
    if (!name.empty()) name += ", ";
    name += file;
  }
  return name;
}

// Replaces the previous content. It neither validates nor parses: the caller runs Validate and
// Process afterwards.
void ConfigTable::LoadData(CsvTable rows, std::vector<std::string> sourceFiles) {
  _header.clear();
  _rows.clear();
  if (!rows.empty()) {
    _header = std::move(rows.front());
    for (std::string& name : _header) name = cell_text::Lower(name);
    // The rows are moved, not copied. Data row 0 is therefore the file's second line, which is why
    // RI maps spreadsheet row 2 to 0.
    _rows.assign(std::make_move_iterator(rows.begin() + 1), std::make_move_iterator(rows.end()));
  }
  _sourceFiles = std::move(sourceFiles);
  _rowsCount = static_cast<int>(_rows.size());
  const size_t first = _rows.empty() ? 0 : _rows.front().size();
  // Only the header and the first data row are measured: a header of 3 names over a first row of 5
  // cells gives 5, and a longer row further down does not count.
  _columnsCount = static_cast<int>(std::max(_header.size(), first));
  _loaded = true;
  // The index was built for the old header; the next ColumnIndex call rebuilds it.
  _columnIndexBuilt = false;
}

std::span<const ColumnRule> ConfigTable::HeaderToValidate() const {
  return _definition->exposeHeader ? _definition->columns : std::span<const ColumnRule>();
}

// A table with typed columns is checked against those columns alone; ValidateTable serves the
// tables that declare none.
bool ConfigTable::Validate() const { return Columns().empty() ? ValidateTable(*this) : ValidateColumns(); }

// Entry c is the typed column for file column c, or null when none is declared for it. The lock
// covers the building only; the returned reference is used after it is released, so the table must
// not be reloaded or dropped meanwhile.
const std::vector<ConfigColumn*>& ConfigTable::ColumnIndex() const {
  std::lock_guard lock(_columnIndexLock);
  if (!_columnIndexBuilt) {
    _columnIndex.assign(_header.size(), nullptr);
    for (ConfigColumn* column : Columns()) {
      for (size_t c = 0; c < _header.size(); ++c) {
        if (_header[c] == column->Header()) {
          // The first declared column wins when two share a header. The break then ends the search
          // at the first matching file column, so with the file header "id,name,id" the second
          // "id" stays null and its cells are skipped.
          if (_columnIndex[c] == nullptr) _columnIndex[c] = column;
          break;
        }
      }
    }
    _columnIndexBuilt = true;
  }
  return _columnIndex;
}

// Checks the declarations, then the header, then the cells, and goes on after a failure so that
// each problem is reported.
bool ConfigTable::ValidateColumns() const {
  bool valid = true;
  const auto columns = Columns();
  for (size_t i = 0; i < columns.size(); ++i) {
    // Comparing only with earlier columns reports each repeated declaration once: three columns
    // named "id" give two failures.
    for (size_t k = 0; k < i; ++k) {
      if (columns[k]->Header() != columns[i]->Header()) continue;
      // ValidationFail stands left of && so that it still runs when valid is already false;
      // swapped, the first failure would silence the later ones. Row and column -1 mean that no
      // single cell is at fault.
      valid = ValidationFail(-1, -1,
                             "Duplicate column header '" + columns[i]->Header() + "' declared in " +
                                 std::string(ShortType()) +
                                 " — column mappings collide, fix the table definition") &&
              valid;
      break;
    }
  }
  for (ConfigColumn* column : columns) {
    if (column->IsRequired() &&
        std::find(_header.begin(), _header.end(), column->Header()) == _header.end()) {
      valid = ValidationFail(-1, -1, "Required column '" + column->Header() + "' not found") && valid;
    }
  }
  const auto& index = ColumnIndex();
  for (size_t r = 0; r < _rows.size(); ++r) {
    // Cells beyond the header have no index entry and are not checked, and neither are the cells
    // that a short row lacks.
    for (size_t c = 0; c < _rows[r].size() && c < index.size(); ++c) {
      ConfigColumn* column = index[c];
      if (column == nullptr || column->Validate(_rows[r][c])) continue;
      valid = ValidationFail(static_cast<int>(r), static_cast<int>(c),
                             "expected " + std::string(column->ValidationHint())) &&
              valid;
    }
  }
  return valid;
}

// Expects a table that has passed Validate, because Parse runs the parsers unchecked and their
// exceptions leave this method without the cell's position.
void ConfigTable::Process() {
  if (Columns().empty()) return;
  const auto& index = ColumnIndex();
  for (size_t r = 0; r < _rows.size(); ++r) {
    for (size_t c = 0; c < _rows[r].size() && c < index.size(); ++c) {
      if (index[c] != nullptr) index[c]->Parse(_rows[r][c], static_cast<int>(r));
    }
    // Runs once all cells of the row are parsed, so a row can combine its columns whatever their
    // order in the file.
    ProcessRow(static_cast<int>(r));
  }
}

void ConfigTable::DropData() {
  // Swapping with an empty temporary releases the memory, which clear() would keep as spare
  // capacity.
  CsvTable().swap(_rows);
  CsvRow().swap(_header);
  _rowsCount = 0;
  _loaded = false;
  _columnIndex.clear();
  _columnIndexBuilt = false;
  for (ConfigColumn* column : Columns()) column->Clear();
}

// Measured against the row itself, not the header: in a row of 2 cells, column 2 is outside even
// when the header has 5 names.
bool ConfigTable::CheckCell(int row, int column) const {
  return row >= 0 && column >= 0 && static_cast<size_t>(row) < _rows.size() &&
         static_cast<size_t>(column) < _rows[static_cast<size_t>(row)].size();
}

// A missing cell counts as empty, while a cell holding only spaces does not, since nothing is
// trimmed here.
bool ConfigTable::CellIsEmpty(int row, int column) const {
  return !CheckCell(row, column) || _rows[static_cast<size_t>(row)][static_cast<size_t>(column)].empty();
}

// The reference points into the table's rows and ends with the next LoadData or DropData.
const std::string& ConfigTable::GetString(int row, int column) const { return CellOrThrow(row, column); }

const std::string& ConfigTable::CellOrThrow(int row, int column) const {
  // Fail never returns, so the indexing below runs only for a cell that exists.
  if (!CheckCell(row, column)) Fail(row, column, "Out of table range");
  return _rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

void ConfigTable::Fail(int row, int column, std::string message) const {
  throw ConfigValidationException(this, row, column, std::move(message));
}

namespace {

// Reads a cell with a parser that throws, naming the kind in the failure.
template <class F>
auto Read(const ConfigTable& table, int row, int column, std::string_view kind, const F& parse) {
  // Fetched outside the try, so the exception for a missing cell reaches the caller as it is.
  const std::string& cell = table.GetString(row, column);
  try {
    return parse(cell);
  } catch (const ConfigValidationException&) {
    // Already names its cell and reason; without this clause the handler below would wrap it in a
    // second message.
    throw;
  } catch (const std::exception& error) {
    throw ConfigValidationException(&table, row, column,
                                    "Can't parse as " + std::string(kind) + " : " + error.what());
  }
}

}  // namespace

// `maybe` forgives only a cell that is missing; a cell that is present but empty still goes to the
// parser.
int32_t ConfigTable::GetInt(int row, int column, bool maybe) const {
  if (maybe && !CheckCell(row, column)) return 0;
  return Read(*this, row, column, "Integer",
              [](std::string_view cell) { return generic::parse::ToInt(cell); });
}

int64_t ConfigTable::GetLong(int row, int column) const {
  return Read(*this, row, column, "Long", [](std::string_view cell) { return generic::parse::ToLong(cell); });
}

float ConfigTable::GetFloat(int row, int column) const {
  return Read(*this, row, column, "Float",
              [](std::string_view cell) { return generic::parse::ToFloat(cell); });
}

double ConfigTable::GetDouble(int row, int column) const {
  return Read(*this, row, column, "Double",
              [](std::string_view cell) { return generic::parse::ToDouble(cell); });
}

std::vector<std::string> ConfigTable::GetListOfUntrimmedStrings(int row, int column,
                                                                std::string_view separators) const {
  std::vector<std::string> items;
  // The split items are views into the cell, so they are copied to outlive it.
  for (std::string_view item : generic::Split(CellOrThrow(row, column), separators, true))
    items.emplace_back(item);
  return items;
}

std::vector<std::string> ConfigTable::GetListOfCommaSeparatedUntrimmedStrings(int row, int column) const {
  return GetListOfUntrimmedStrings(row, column, ",");
}

std::vector<std::string> ConfigTable::GetListOfCommaSeparatedTrimmedStrings(int row, int column) const {
  std::vector<std::string> items;
  for (std::string_view item : generic::Split(CellOrThrow(row, column), ",", true)) {
    items.emplace_back(cell_text::Trim(item));
  }
  return items;
}

std::vector<int16_t> ConfigTable::GetListOfShorts(int row, int column) const {
  return Read(*this, row, column, "List of Shorts", [](std::string_view cell) {
    std::vector<int16_t> values;
    for (std::string_view item : generic::Split(cell, ",", true)) {
      const int32_t value = generic::parse::ToInt(item);
      // Checked before the cast, which would otherwise turn 40000 into -25536. Read catches the
      // exception, so one bad item fails the whole cell.
      if (value < INT16_MIN || value > INT16_MAX)
        throw std::overflow_error("Value was too large or too small for a short");
      values.push_back(static_cast<int16_t>(value));
    }
    return values;
  });
}

generic::Color ConfigTable::GetColor(int row, int column) const {
  CellOrThrow(row, column);
  return Read(*this, row, column, "Color",
              [](std::string_view cell) { return generic::color_utils::HexToColor(cell); });
}

generic::DateTime ConfigTable::GetDate(int row, int column) const {
  return Read(*this, row, column, "Date", [](std::string_view cell) {
    const double serial = generic::parse::ToDouble(cell);
    // A spreadsheet day number counts from 1899-12-30, each step truncated toward zero.
    double whole = std::trunc(serial);
    double rest = serial - whole;
    // Two days are taken off because day 2 is 1900-01-01. For 2.75 this adds 0 days, and the
    // remaining 0.75 * 24 gives 18 hours: 1900-01-01 18:00.
    generic::DateTime time = generic::DateTime(1900, 1, 1).AddDays(whole - 2);
    rest *= 24;
    time = time.AddHours(std::trunc(rest));
    rest = (rest - std::trunc(rest)) * 60;
    time = time.AddMinutes(std::trunc(rest));
    rest = (rest - std::trunc(rest)) * 60;
    return time + generic::TimeSpan::FromSeconds(std::trunc(rest));
  });
}

generic::TimeSpan ConfigTable::GetTimeSpan(int row, int column) const {
  return Read(*this, row, column, "TimeSpan", [](std::string_view cell) {
    // A number is tried first, so a plain "2" means two days; text such as "12:30" is no number
    // and goes to TimeSpan::Parse.
    if (std::optional<float> days = generic::try_parse::ToFloat(cell)) {
      float whole = std::trunc(*days);
      // The whole part is cut toward zero, so all parts carry the same sign: 1.75 gives 1 day and
      // 18 hours, -1.5 gives -1 day and -12 hours.
      float rest = (*days - whole) * 24.0f;
      const float hours = std::trunc(rest);
      rest = (rest - hours) * 60.0f;
      const float minutes = std::trunc(rest);
      rest = (rest - minutes) * 60.0f;
      return generic::TimeSpan::FromParts(static_cast<int64_t>(whole), static_cast<int64_t>(hours),
                                          static_cast<int64_t>(minutes),
                                          static_cast<int64_t>(std::trunc(rest)), 0);
    }
    return generic::TimeSpan::Parse(cell);
  });
}

generic::Range ConfigTable::GetRange(int row, int column) const {
  return Read(*this, row, column, "Range", [](std::string_view cell) { return generic::Range::Parse(cell); });
}

generic::FloatRange ConfigTable::GetFloatRange(int row, int column) const {
  return Read(*this, row, column, "FloatRange",
              [](std::string_view cell) { return generic::FloatRange::Parse(cell); });
}

generic::MultiValueDictionary<std::string, std::string> ConfigTable::GetKeyValueList(int row,
                                                                                     int column) const {
  const std::string& cell = CellOrThrow(row, column);
  generic::MultiValueDictionary<std::string, std::string> pairs;
  for (std::string_view item : generic::Split(cell, ",", true)) {
    const size_t equals = item.find('=');
    // One item without "=" fails the whole cell; the pairs read so far are discarded.
    if (equals == std::string_view::npos) Fail(row, column, "Out of table range");
    // The value is the second '='-separated part only: "a=2=9" reads as a = 2.
    std::string_view value = item.substr(equals + 1);
    value = value.substr(0, value.find('='));
    // Only the name is lower-cased, so look-ups must use lower-case names; the value keeps its
    // case.
    pairs.Add(cell_text::Lower(cell_text::Trim(item.substr(0, equals))), std::string(cell_text::Trim(value)));
  }
  return pairs;
}

// Reports instead of throwing: the range is tested first, so GetString below can't fail. With
// `maybe` a missing cell passes, and a check without an accepts function passes every cell that
// exists.
bool ConfigTable::Validation(int row, int column, const CellCheck& check, bool maybe) const {
  if (!CheckCell(row, column)) return maybe || ValidationFail(row, column, "Out of table range");
  CellContext context{.table = *this, .row = row, .column = column};
  if (check.accepts == nullptr || check.accepts(GetString(row, column), context)) return true;
  return ValidationFail(row, column, "Can't validate as " + std::string(check.name));
}

// Returns false in every case, so a check can report and return in one statement. With no listener
// the reason is lost and only the false remains.
bool ConfigTable::ValidationFail(int row, int column, std::string message) const {
  ValidationFailed.Dispatch(this, row, column, std::move(message));
  return false;
}

// The header is left out.
std::string ConfigTable::ToString() const {
  std::string text;
  for (const CsvRow& row : _rows) {
    for (const std::string& cell : row) {
      text += cell;
      text += ' ';
    }
    text += '\n';
  }
  return text;
}

namespace {

// "id:count" items split by ",", a bare id counting -1; a lone "-1" stands for the pair (-1, 0), which
// `skipMinusOne` leaves out.
template <class TCount, class ParseCount>
std::vector<std::pair<int64_t, TCount>> ParseIdCountPairs(std::string_view value, bool skipMinusOne,
                                                          ParseCount parseCount) {
  // For example "5:3, 7, 9:" gives (5, 3), (7, -1) and (9, -1). An id or count that the parser
  // rejects throws from here, with no cell position, as only the text is known.
  std::vector<std::pair<int64_t, TCount>> pairs;
  for (std::string_view raw : generic::Split(value, ",", true)) {
    const std::string_view item = cell_text::Trim(raw);
    if (item.empty()) continue;
    // Tested before the general case, which would read "-1" as a bare id and give (-1, -1). An
    // item such as "-1:4" is not caught here and is kept even with `skipMinusOne`.
    if (item == "-1") {
      if (!skipMinusOne) pairs.emplace_back(-1, 0);
      continue;
    }
    const size_t colon = item.find(':');
    if (colon == std::string_view::npos) {
      pairs.emplace_back(generic::parse::ToLong(item), -1);
      continue;
    }
    const std::string_view count = cell_text::Trim(item.substr(colon + 1));
    pairs.emplace_back(generic::parse::ToLong(cell_text::Trim(item.substr(0, colon))),
                       count.empty() ? TCount{-1} : parseCount(count));
  }
  return pairs;
}

}  // namespace

std::vector<std::pair<int64_t, int32_t>> ConfigTable::ParseLongIntPairList(std::string_view value,
                                                                           bool skipMinusOne) {
  return ParseIdCountPairs<int32_t>(value, skipMinusOne,
                                    [](std::string_view count) { return generic::parse::ToInt(count); });
}

std::vector<std::vector<std::pair<int64_t, int32_t>>> ConfigTable::ParseNestedLongIntPairList(
    std::string_view value) {
  std::vector<std::vector<std::pair<int64_t, int32_t>>> groups;
  // Groups are cut first and items inside them afterwards: "1:2,3;4" gives {(1, 2), (3, -1)} and
  // {(4, -1)}. Blank groups are dropped, so a group's index may differ from its place in the text.
  for (std::string_view raw : generic::Split(value, ";", true)) {
    const std::string_view group = cell_text::Trim(raw);
    if (group.empty()) continue;
    // A group of just "-1" is kept as the pair (-1, 0), so it still takes its place among the
    // groups.
    groups.push_back(ParseLongIntPairList(group, false));
  }
  return groups;
}

std::vector<std::pair<int64_t, int64_t>> ConfigTable::ParseLongLongPairList(std::string_view value) {
  // Counts are read as 64-bit numbers, and a "-1" item is always kept.
  return ParseIdCountPairs<int64_t>(value, false,
                                    [](std::string_view count) { return generic::parse::ToLong(count); });
}

}  // namespace orvik::config
