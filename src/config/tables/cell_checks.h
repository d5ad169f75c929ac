// The vocabulary of cell checks: validators over one cell's text, which never throw, and the named
// checks that table definitions list per column.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "config/tables/cell_text.h"
#include "config/tables/table_definition.h"
#include "generic/enums/enums.h"
#include "generic/text/parsing.h"

namespace orvik::config {

class ConfigTable;

// What a check may know beyond the cell: its table, row and column, the other cells of its row,
// and what earlier rows held, for the checks that demand unique values.
struct CellContext {
  const ConfigTable& table;
  int row = 0;
  int column = 0;
  // The declared position of the column, -1 for an undeclared one.
  int declared = -1;
  // Values seen in this column by earlier rows; kept per column for the whole table.
  std::unordered_set<int64_t>* seen = nullptr;
  std::unordered_set<std::string>* seenTexts = nullptr;
  // A value a check of this row leaves for a later check of the same row (the offer type).
  int64_t rowValue = 0;

  // The same row's cell under a declared column name, or nothing when the file or the row lacks it.
  std::optional<std::string_view> Cell(std::string_view columnName) const;
};

using TextValidator = bool (*)(std::string_view value);

// The validators. Blank means empty or only white space; integer syntax is white space around, an
// optional sign and decimal digits.
bool ValidateString(std::string_view value);
bool ValidateID(std::string_view value);
bool ValidateUniqueID(std::string_view value, std::unordered_set<std::string>& set);
bool ValidateInt(std::string_view value);
bool ValidateLong(std::string_view value);
bool ValidatePositiveInt(std::string_view value);
bool ValidatePositiveIntOrEmpty(std::string_view value);
bool ValidateIntOrEmpty(std::string_view value);
bool ValidateLongOrEmpty(std::string_view value);
bool ValidateValueOrEmpty(TextValidator validator, std::string_view value);
bool ValidateUniqueInt(std::string_view value, std::unordered_set<std::string>& set);
bool ValidateUniqueInt(std::string_view value, std::unordered_set<int32_t>& set);
bool ValidateUniqueLong(std::string_view value, std::unordered_set<std::string>& set);
// Blank text, or text of no items, gives `empty`; else every item between blanks and "," an integer.
bool ValidateIntList(std::string_view value, bool empty);
bool ValidateBinaryInt(std::string_view value);
bool ValidateBinaryIntOrEmpty(std::string_view value);
bool ValidateFloat(std::string_view value);
// Above 0: 0 itself fails.
bool ValidatePositiveFloat(std::string_view value);
bool ValidateFloatOrEmpty(std::string_view value);
bool ValidateDouble(std::string_view value);
bool ValidateDoubleOrEmpty(std::string_view value);
bool ValidateDecimal(std::string_view value);
// "True" or "False" in any case.
bool ValidateBool(std::string_view value);
bool ValidateColor(std::string_view value);
bool ValidateRange(std::string_view value);
bool ValidateFloatRange(std::string_view value);
bool ValidateDate(std::string_view value);
bool ValidateTimeSpan(std::string_view value);
// At least one item between separators (empty items kept) is an integer: one is enough.
bool ValidateIntArray(std::string_view value, char separator);
bool ValidateArray(std::string_view value, std::string_view separators, TextValidator validator,
                   bool canBeEmpty);
bool ValidateList(std::string_view value, char separator, TextValidator itemValidator, bool allowEmpty);
bool ValidatePairList(std::string_view value, char listSeparator, char pairSeparator,
                      TextValidator keyValidator, TextValidator valueValidator, bool allowEmpty,
                      bool allowMinusOne);
bool ValidateNestedList(std::string_view value, char outerSeparator, char innerSeparator,
                        TextValidator itemValidator, bool allowEmpty);
bool ValidateNestedPairList(std::string_view value, char outerSeparator, char innerSeparator,
                            char pairSeparator, TextValidator keyValidator, TextValidator valueValidator,
                            bool allowEmpty, bool allowMinusOne);
bool ValidateKeyValueList(std::string_view value);
// A file name with a three-letter extension, of word characters, ",", blanks and "-".
bool ValidateFilename(std::string_view value);
// Whether the packaged resources hold the path; false until the application says how to look.
bool ValidateResourcePath(std::string_view value);
void SetResourcePathLookup(TextValidator exists);

// Marks an enumeration declared beside it as a set of flags, whose cells may combine several
// names: ORVIK_CONFIG_FLAGS(StatType).
#define ORVIK_CONFIG_FLAGS(Name) \
  [[maybe_unused]] constexpr bool OrvikConfigFlags(Name) { return true; }

template <class E>
constexpr bool IsFlagsEnum() {
  return requires(E e) { OrvikConfigFlags(e); };
}

namespace cell_detail {
// The parts of an enumeration cell: the whole text, or for flags the pieces between "|", "," and
// blanks.
std::vector<std::string_view> EnumParts(std::string_view text, bool flags);
bool NamesMember(const generic::EnumTable& table, std::string_view part);
// A part read as a member name (camelized when not a name as written) or a number; several names
// joined by "," combine.
std::optional<int64_t> ParseEnumPart(const generic::EnumTable& table, std::string_view part);
}  // namespace cell_detail

// Every part a member name, as written or camelized from snake case; numbers fail.
template <generic::NamedEnum E>
bool ValidateEnum(std::string_view value) {
  const generic::EnumTable& table = generic::EnumTableOf<E>();
  for (std::string_view part : cell_detail::EnumParts(value, IsFlagsEnum<E>())) {
    if (!cell_detail::NamesMember(table, part)) return false;
  }
  return true;
}
template <generic::NamedEnum E>
bool ValidateEnumOrEmpty(std::string_view value) {
  return value.empty() || ValidateEnum<E>(value);
}
// The whole cell an integer that is the value of a member.
template <generic::NamedEnum E>
bool ValidateEnumFromInt(std::string_view value) {
  std::optional<int32_t> number = generic::try_parse::ToInt(value);
  return number && generic::EnumTableOf<E>().IndexOf(*number) >= 0;
}

// The checks that column tables name. Each wraps a validator; the unique forms remember their column.
namespace checks {

inline constexpr CellCheck Unchecked{"Any", nullptr};
extern const CellCheck String;
extern const CellCheck ID;
extern const CellCheck Int;
extern const CellCheck Long;
extern const CellCheck PositiveInt;
extern const CellCheck IntOrEmpty;
extern const CellCheck PositiveIntOrEmpty;
extern const CellCheck Float;
extern const CellCheck Double;
extern const CellCheck BinaryInt;
extern const CellCheck BinaryIntOrEmpty;
// At least one ","-separated item an integer.
extern const CellCheck IntArray;
extern const CellCheck UniqueInt;
extern const CellCheck UniquePositiveInt;
// A big number's text form.
extern const CellCheck Quad;
// A non-blank, well-formed loot list.
extern const CellCheck LootList;
extern const CellCheck LootListOrEmpty;

template <generic::NamedEnum E>
inline constexpr CellCheck EnumFromInt{
    "EnumFromInt", [](std::string_view cell, CellContext&) { return ValidateEnumFromInt<E>(cell); }};
template <generic::NamedEnum E>
inline constexpr CellCheck Enum{"Enum",
                                [](std::string_view cell, CellContext&) { return ValidateEnum<E>(cell); }};
template <generic::NamedEnum E>
inline constexpr CellCheck EnumOrEmpty{
    "EnumOrEmpty", [](std::string_view cell, CellContext&) { return ValidateEnumOrEmpty<E>(cell); }};

}  // namespace checks
}  // namespace orvik::config
