// The failure of a table's header or cell, and the wording that names the file, column and cell.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace orvik::config {

class ConfigTable;

// Row and column are -1 when the failure is not tied to one.
class ConfigValidationException : public std::runtime_error {
 public:
  ConfigValidationException(const ConfigTable* table, int row, int column,
                            std::optional<std::string> message = std::nullopt);

  const ConfigTable* Table() const { return _table; }
  int Row() const { return _row; }
  int Column() const { return _column; }
  const std::optional<std::string>& ShortMessage() const { return _message; }

 private:
  const ConfigTable* _table;
  int _row;
  int _column;
  std::optional<std::string> _message;
};

namespace ConfigValidationMessage {

inline constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// "Table a.b.csv(XConfigTable) col 'id' cell [2, A] value 'x' : Validation failed".
std::string Format(const ConfigTable* table, int row, int column, const std::optional<std::string>& message);
// The spreadsheet row number of a data row: row + 2.
std::string Row(int row);
// The spreadsheet column letters of a zero-based index: A, ..., Z, AA, AB, ...
std::string Column(int column);

}  // namespace ConfigValidationMessage
}  // namespace orvik::config
