// The declaration of one kind of table as data: its files, how they merge, its declared columns with
// the check of each cell, and the few hooks of tables whose rules go beyond a cell at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace orvik::config {

class ConfigTable;
struct CellContext;

// One check of a cell. The name is what a hint or a "Can't validate as" message shows.
struct CellCheck {
  std::string_view name;
  bool (*accepts)(std::string_view cell, CellContext& context) = nullptr;
};

// A declared column: its lower-case name and the check of its cells.
struct ColumnRule {
  std::string_view name;
  CellCheck check;
};

// How the file header is checked before the cells.
enum class HeaderCheck : std::uint8_t {
  // The file starts with the declared columns in declared order; more may follow.
  Strict,
  // Every declared column is present, anywhere.
  AnyOrder,
  // Only that no name is blank.
  Lenient,
  // Every declared name occurs; a missing one is named in the message.
  Presence,
  None,
};

// What a failing cell does.
enum class FailureForm : std::uint8_t {
  // Throws ConfigValidationException with no message.
  Throw,
  // Throws ConfigValidationException with the cell's text as its message.
  ThrowWithText,
  // Reports through ValidationFailed and makes Validate return false.
  Report,
};

struct TableDefinition {
  // The table's class name, as messages and look-ups by name use it: "HeroesConfigTable".
  std::string_view name;
  // The catalogue's file text: one file, or several joined by "|".
  std::string_view files;
  // Files of different headers are joined onto the union of their columns.
  bool softMerge = false;
  // The files may be missing.
  bool optional = false;
  // Catalogued, but neither loaded nor read.
  bool unread = false;
  // The table whose kind this one extends: a look-up of the base also finds this one.
  const TableDefinition* base = nullptr;

  // The declared columns in declared order, the contract between the table, its checks and the row
  // parsers. Empty for a table read only by position.
  std::span<const ColumnRule> columns;
  // Whether HeaderToValidate gives the declared columns (a few tables declare them only for their
  // row parsers).
  bool exposeHeader = true;
  HeaderCheck header = HeaderCheck::Strict;
  FailureForm failure = FailureForm::Throw;
  // The check of a cell whose column is not declared; none accepts it.
  CellCheck otherColumns;
  // Cell checks by file position, for a table without a header of its own; used when `columns` is
  // empty.
  std::span<const CellCheck> positions;
  // Rows checked, from the first; -1 for all.
  int checkedRows = -1;

  // Hooks, each optional. `prepare` runs after the header check and may throw a table-wide error;
  // `skipRow` leaves a row unchecked; `finish` runs after the cells.
  void (*prepare)(const ConfigTable& table) = nullptr;
  bool (*skipRow)(const ConfigTable& table, int row) = nullptr;
  void (*finish)(const ConfigTable& table) = nullptr;
  // Replaces the whole check for the few tables whose rules are not a cell at a time.
  bool (*validate)(const ConfigTable& table) = nullptr;
  // Makes the table of a class with data of its own; a plain ConfigTable when absent.
  std::unique_ptr<ConfigTable> (*make)(const TableDefinition& definition) = nullptr;

  // The class name with its namespace, for the messages that name a type in full.
  std::string FullName() const { return "orvik::config::" + std::string(name); }
  // Whether this is `other` or extends it.
  bool Is(const TableDefinition& other) const {
    for (const TableDefinition* kind = this; kind != nullptr; kind = kind->base) {
      if (kind == &other) return true;
    }
    return false;
  }
};

// The definition of a table whose class keeps data of its own, so that look-ups give that class.
template <class T>
struct TypedTableDefinition : TableDefinition {};

}  // namespace orvik::config
