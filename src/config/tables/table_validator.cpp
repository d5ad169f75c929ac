/*
 * Checks a whole table against its definition, stopping at the first failure. A definition with
 * its own validate hook takes over completely; otherwise the header is checked, the prepare hook
 * runs, the cells are checked row by row, and the finish hook runs last. Cells are matched to
 * rules through the file header, or by position when the definition declares no columns. The
 * remaining functions are separate header and cell checks that work from HeaderToValidate and
 * compare names exactly.
 */
#include "config/tables/table_validator.h"

#include <unordered_set>
#include <vector>

#include "config/tables/cell_text.h"
#include "config/tables/config_table.h"
#include "config/tables/header_check.h"
#include "generic/debug/errors.h"

namespace orvik::config {
namespace {

constexpr std::string_view kMissingCell = "The row ends before this column";

// A failure here throws whatever the definition's failure form is. Validate refuses an empty
// declared list, so a table checked by position cannot use Strict, AnyOrder or Lenient.
void CheckHeader(const ConfigTable& table) {
  const TableDefinition& definition = table.Definition();
  const auto header = table.Header();
  bool passes = true;
  switch (definition.header) {
    case HeaderCheck::Strict:
      passes = ConfigValidationExtensions::Validate(header, definition.columns, std::nullopt, false, false);
      break;
    case HeaderCheck::AnyOrder:
      passes = ConfigValidationExtensions::Validate(header, definition.columns, std::nullopt, false, true);
      break;
    case HeaderCheck::Lenient:
      passes = ConfigValidationExtensions::Validate(header, definition.columns, std::nullopt, true, true);
      break;
    case HeaderCheck::Presence:
      ValidateHeader(table);
      break;
    case HeaderCheck::None:
      break;
  }
  if (!passes) throw ConfigValidationException(&table, -1, -1, "Invalid header");
}

}  // namespace

bool ValidateTable(const ConfigTable& table) {
  const TableDefinition& definition = table.Definition();
  if (definition.validate != nullptr) return definition.validate(table);
  CheckHeader(table);
  if (definition.prepare != nullptr) definition.prepare(table);

  const auto header = table.Header();
  const auto rows = table.Rows();
  const bool byPosition = definition.columns.empty();
  // The checks of each file column, found once: its declared position and rule.
  std::vector<int> declared(header.size(), -1);
  if (!byPosition) {
    for (size_t c = 0; c < header.size(); ++c) {
      declared[c] = ConfigValidationExtensions::TakeIndex(definition.columns, header[c]);
    }
  }
  const size_t slots = byPosition ? definition.positions.size() : definition.columns.size();
  // One set per rule, plus a last one shared by the undeclared columns. They live outside the row
  // loop so that a check can compare a cell with those of earlier rows. File columns that match
  // the same declared name share a set.
  std::vector<std::unordered_set<int64_t>> seen(slots + 1);
  std::vector<std::unordered_set<std::string>> seenTexts(slots + 1);

  // The limit is capped by the real row count: a limit of 5 on a table of 3 rows checks 3.
  const size_t checked = definition.checkedRows < 0
                             ? rows.size()
                             : std::min(rows.size(), static_cast<size_t>(definition.checkedRows));
  for (size_t r = 0; r < checked; ++r) {
    const int row = static_cast<int>(r);
    if (definition.skipRow != nullptr && definition.skipRow(table, row)) continue;
    const CsvRow& cells = rows[r];
    CellContext context{.table = table, .row = row};
    // By position, cells beyond the listed checks are ignored and a short row is accepted as it
    // is.
    const size_t width = byPosition ? std::min(cells.size(), definition.positions.size()) : cells.size();
    for (size_t c = 0; c < width; ++c) {
      // A cell past the end of the header has no declared column, so it is treated like one in an
      // undeclared column.
      const int position = byPosition ? static_cast<int>(c) : (c < declared.size() ? declared[c] : -1);
      const CellCheck& check = byPosition      ? definition.positions[c]
                               : position >= 0 ? definition.columns[static_cast<size_t>(position)].check
                                               : definition.otherColumns;
      // A rule without a function leaves its cells unchecked.
      if (check.accepts == nullptr) continue;
      const size_t slot = position >= 0 ? static_cast<size_t>(position) : slots;
      context.column = static_cast<int>(c);
      context.declared = position;
      context.seen = &seen[slot];
      context.seenTexts = &seenTexts[slot];
      if (check.accepts(cells[c], context)) continue;
      switch (definition.failure) {
        case FailureForm::Throw:
          throw ConfigValidationException(&table, row, context.column);
        case FailureForm::ThrowWithText:
          throw ConfigValidationException(&table, row, context.column, cells[c]);
        case FailureForm::Report:
          // Returning here skips the remaining rows and the finish hook.
          return table.ValidationFail(row, context.column, "Can't validate as " + std::string(check.name));
      }
    }
    // The row reader needs every declared column of the header, so a row that ends before one is refused
    // here, at the first missing cell, rather than by the reader later.
    if (byPosition) continue;
    // The cells that are present have been checked by now, so a bad one is reported before a
    // missing one. With a header of 4 columns and a row of 2 cells, this looks at columns 2 and 3
    // and passes over those that are undeclared.
    for (size_t c = cells.size(); c < header.size(); ++c) {
      if (declared[c] < 0) continue;
      if (definition.failure == FailureForm::Report) {
        return table.ValidationFail(row, static_cast<int>(c), std::string(kMissingCell));
      }
      // Both throwing forms end up here, since a missing cell has no text of its own to show.
      throw ConfigValidationException(&table, row, static_cast<int>(c), std::string(kMissingCell));
    }
  }
  // Reached only when no checked cell failed, so the hook can rely on the cell checks for the rows
  // that were not skipped or cut off by the row limit.
  if (definition.finish != nullptr) definition.finish(table);
  return true;
}

// Unlike TakeIndex, the comparison is case-sensitive: a header name "ID" does not satisfy a
// declared "id". Order and extra columns do not matter.
void ValidateHeader(const ConfigTable& table) {
  const auto header = table.Header();
  for (const ColumnRule& column : table.HeaderToValidate()) {
    bool found = false;
    for (const std::string& name : header) found = found || name == column.name;
    if (!found) {
      throw ConfigValidationException(
          &table, -1, -1, "Headers are not valid! Missing value " + cell_text::Upper(column.name) + "!");
    }
  }
}

void ValidateHeaderInOrder(const ConfigTable& table) {
  const auto header = table.Header();
  const auto declared = table.HeaderToValidate();
  for (size_t i = 0; i < declared.size(); ++i) {
    // A header that is too short gives an empty name here, so the failure is reported as found ''
    // instead of reading past the end. Columns after the declared ones are not looked at.
    const std::string found = i < header.size() ? header[i] : std::string();
    if (found == declared[i].name) continue;
    std::string order = "[";
    for (size_t k = 0; k < declared.size(); ++k) {
      if (k > 0) order += ",";
      order += declared[k].name;
    }
    order += "]";
    throw ConfigValidationException(&table, -1, -1,
                                    "Header order is not valid! Expected '" + std::string(declared[i].name) +
                                        "', found '" + found + "'!\nCorrect order is: " + order);
  }
}

// Throws ArgumentError when the table exposes no declared columns, because there would be no
// positions to pass on.
void ValidateByHeaderIndex(const ConfigTable& table,
                           const std::function<bool(int, std::string_view)>& accepts) {
  const auto declared = table.HeaderToValidate();
  if (declared.empty()) {
    throw generic::ArgumentError("headerIndexValidationFunc",
                                 "Please define HeaderToValidate before using this method!");
  }
  const auto header = table.Header();
  const auto rows = table.Rows();
  for (size_t r = 0; r < rows.size(); ++r) {
    // Stops at the shorter of row and header: missing cells are not a failure here, and cells
    // without a header name are not visited.
    for (size_t c = 0; c < rows[r].size() && c < header.size(); ++c) {
      int position = -1;
      for (size_t k = 0; k < declared.size(); ++k) {
        if (declared[k].name == header[c]) {
          position = static_cast<int>(k);
          break;
        }
      }
      if (position >= 0 && !accepts(position, rows[r][c])) {
        throw ConfigValidationException(&table, static_cast<int>(r), static_cast<int>(c));
      }
    }
  }
}

}  // namespace orvik::config
