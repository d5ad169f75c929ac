/*
 * Builds the text of a validation failure and keeps its parts for handlers. The constructor
 * formats everything at once, and Format adds only the parts that the given table, row and column
 * allow.
 */
#include "config/tables/validation_exception.h"

#include "config/tables/config_table.h"

namespace orvik::config {

// The base class is initialised before the members, so Format reads the message before it is moved
// away. The table is not owned: a handler that may outlive it should use the text.
ConfigValidationException::ConfigValidationException(const ConfigTable* table, int row, int column,
                                                     std::optional<std::string> message)
    // The text is made now: the table may be dropped before anyone reads it.
    : std::runtime_error(ConfigValidationMessage::Format(table, row, column, message)),
      _table(table),
      _row(row),
      _column(column),
      _message(std::move(message)) {}

namespace ConfigValidationMessage {

std::string Row(int row) { return std::to_string(row + 2); }

std::string Column(int column) {
  std::string letters;
  // Letters come out last to first, in a base 26 without a zero. Index 27 starts at 28, gives B,
  // then 1 gives A: "AB". Index -1 gives no letters.
  for (int rest = column + 1; rest > 0; rest = (rest - 1) / 26) {
    letters.insert(letters.begin(), Alphabet[static_cast<size_t>((rest - 1) % 26)]);
  }
  return letters;
}

std::string Format(const ConfigTable* table, int row, int column, const std::optional<std::string>& message) {
  std::string text = "Table ";
  if (table != nullptr) {
    text += table->ReadableName();
    text += "(";
    text += table->ShortType();
    text += ")";
    const auto header = table->Header();
    if (column >= 0 && static_cast<size_t>(column) < header.size()) {
      text += " col '" + header[static_cast<size_t>(column)] + "'";
    }
  }
  if (row >= 0 && column >= 0) {
    text += " cell [" + Row(row) + ", " + Column(column) + "]";
  } else if (row >= 0) {
    text += " row " + Row(row);
  }
  if (table != nullptr && table->CheckCell(row, column))
    text += " value '" + table->GetString(row, column) + "'";
  text += " : ";
  // Only an absent message gets the default wording; one that is present but empty is shown as it
  // is.
  text += message ? *message : std::string("Validation failed");
  return text;
}

}  // namespace ConfigValidationMessage
}  // namespace orvik::config
