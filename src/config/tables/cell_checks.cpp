/*
 * Judges whether the text of a configuration cell is well formed. The simple validators parse the
 * text and drop the value, the list validators split it and hand the pieces to a validator given
 * as a function pointer, and the named checks at the end wrap validators in the signature that
 * takes a cell and its context. The unique forms also insert into a set that the caller owns and
 * must keep from row to row, and the resource path check depends on a lookup installed beforehand.
 */
#include "config/tables/cell_checks.h"

#include "config/loot/loot_format.h"
#include "config/tables/config_table.h"
#include "config/tables/header_check.h"
#include "generic/collections/ranges.h"
#include "generic/math/color.h"
#include "generic/numbers/quad.h"
#include "generic/text/span_split.h"
#include "generic/text/string_extensions.h"
#include "generic/time/time_span.h"

namespace orvik::config {
namespace {

using generic::Split;
namespace try_parse = generic::try_parse;

bool IsIdCharacter(char c) {
  // Plain char may be signed, and then a byte such as 0xC3 would be negative and never reach 0x80.
  const auto u = static_cast<unsigned char>(c);
  // Bytes of multi-byte UTF-8 sequences belong to letters of other scripts.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || u >= 0x80;
}

// Turns a throwing parser into a yes or no answer. The parsed result is discarded, and an
// exception not derived from std::exception still passes through.
template <class F>
bool DoesNotThrow(const F& action) {
  try {
    action();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Shared by the whole process and read without a lock, so it should be set before checks run on
// other threads.
TextValidator resourceLookup = nullptr;

}  // namespace

// The result is a view and not a copy, so it must not outlive the cell text it points to.
std::optional<std::string_view> CellContext::Cell(std::string_view columnName) const {
  const auto header = table.Header();
  const auto rows = table.Rows();
  if (row < 0 || static_cast<size_t>(row) >= rows.size()) return std::nullopt;
  const int index = ConfigValidationExtensions::TakeIndex(header, columnName);
  const CsvRow& cells = rows[static_cast<size_t>(row)];
  // A column found in the header may still be absent from this row, since a row can hold fewer
  // cells than the header.
  if (index < 0 || static_cast<size_t>(index) >= cells.size()) return std::nullopt;
  return cells[static_cast<size_t>(index)];
}

// Only the length counts: a cell of one blank passes.
bool ValidateString(std::string_view value) { return !value.empty(); }

bool ValidateID(std::string_view value) {
  // The loop below would let empty text through, as it has no character to reject.
  if (value.empty()) return false;
  for (char c : value) {
    if (!IsIdCharacter(c)) return false;
  }
  return true;
}

// The set is touched only once the ID is valid, so a rejected cell never blocks a later one.
// Lowering makes "Sword" and "sword" duplicates, but only ASCII letters are folded.
bool ValidateUniqueID(std::string_view value, std::unordered_set<std::string>& set) {
  return ValidateID(value) && set.insert(cell_text::Lower(value)).second;
}

bool ValidateInt(std::string_view value) { return try_parse::ToInt(value).has_value(); }
bool ValidateLong(std::string_view value) { return try_parse::ToLong(value).has_value(); }

// Zero counts as positive here: "0" passes and "-1" fails. ValidatePositiveFloat draws the line
// differently.
bool ValidatePositiveInt(std::string_view value) {
  std::optional<int32_t> number = try_parse::ToInt(value);
  return number && *number >= 0;
}

bool ValidatePositiveIntOrEmpty(std::string_view value) {
  return cell_text::IsBlank(value) || ValidatePositiveInt(value);
}
bool ValidateIntOrEmpty(std::string_view value) { return cell_text::IsBlank(value) || ValidateInt(value); }
bool ValidateLongOrEmpty(std::string_view value) { return cell_text::IsBlank(value) || ValidateLong(value); }
bool ValidateValueOrEmpty(TextValidator validator, std::string_view value) {
  return cell_text::IsBlank(value) || validator(value);
}

// The set holds the text and not the number, so "7" and "07" are two entries. The overload below
// compares numbers, and there the second of them fails.
bool ValidateUniqueInt(std::string_view value, std::unordered_set<std::string>& set) {
  return ValidateInt(value) && set.insert(cell_text::Lower(value)).second;
}

bool ValidateUniqueInt(std::string_view value, std::unordered_set<int32_t>& set) {
  std::optional<int32_t> number = try_parse::ToInt(value);
  return number && set.insert(*number).second;
}

bool ValidateUniqueLong(std::string_view value, std::unordered_set<std::string>& set) {
  return ValidateLong(value) && set.insert(cell_text::Lower(value)).second;
}

bool ValidateIntList(std::string_view value, bool empty) {
  bool any = false;
  for (std::string_view item : Split(value, " ,", true)) {
    any = true;
    if (!ValidateInt(item)) return false;
  }
  return any ? true : empty;
}

// The parsed number is compared, so "01" passes as 1.
bool ValidateBinaryInt(std::string_view value) {
  std::optional<int32_t> number = try_parse::ToInt(value);
  return number && (*number == 0 || *number == 1);
}
bool ValidateBinaryIntOrEmpty(std::string_view value) {
  return cell_text::IsBlank(value) || ValidateBinaryInt(value);
}

bool ValidateFloat(std::string_view value) { return try_parse::ToFloat(value).has_value(); }
bool ValidatePositiveFloat(std::string_view value) {
  std::optional<float> number = try_parse::ToFloat(value);
  return number && *number > 0;
}
bool ValidateFloatOrEmpty(std::string_view value) {
  return cell_text::IsBlank(value) || ValidateFloat(value);
}
bool ValidateDouble(std::string_view value) { return try_parse::ToDouble(value).has_value(); }
bool ValidateDoubleOrEmpty(std::string_view value) {
  return cell_text::IsBlank(value) || ValidateDouble(value);
}

// Checks the form only and puts no limit on size or number of digits. "-12.5", "5." and ".5" pass;
// "1e3" and "1.2.3" fail.
bool ValidateDecimal(std::string_view value) {
  // The standard number style: blanks around, a sign, digits with one point, no exponent. Read by
  // hand: a regular expression's matcher recurses once per character.
  std::string_view text = cell_text::Trim(value);
  // One sign at most is removed, so in "--1" the second sign reaches the loop and fails.
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  bool digits = false;
  bool point = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // Text with no digit at all, such as "", "+" or ".", gets through the loop and is refused here.
  return digits;
}

bool ValidateBool(std::string_view value) {
  const std::string lower = cell_text::Lower(cell_text::Trim(value));
  return lower == "true" || lower == "false";
}

// The parser itself defines the accepted syntax: what HexToColor takes without throwing is valid.
// The two range checks below work the same way.
bool ValidateColor(std::string_view value) {
  return DoesNotThrow([&] { generic::color_utils::HexToColor(value); });
}
bool ValidateRange(std::string_view value) {
  return DoesNotThrow([&] { generic::Range::Parse(value); });
}
bool ValidateFloatRange(std::string_view value) {
  return DoesNotThrow([&] { generic::FloatRange::Parse(value); });
}

// A date is held as a number above 0, so "0" fails.
bool ValidateDate(std::string_view value) {
  std::optional<float> days = try_parse::ToFloat(value);
  return days && *days > 0;
}

// Accepts either a plain number or the text form that TimeSpan reads.
bool ValidateTimeSpan(std::string_view value) {
  return try_parse::ToFloat(value).has_value() || generic::TimeSpan::TryParse(value).has_value();
}

// Stops at the first integer, so "x,5,y" passes with ',' as the separator. In ValidateArray and
// ValidateList a single bad item fails the cell.
bool ValidateIntArray(std::string_view value, char separator) {
  for (std::string_view item : Split(value, separator)) {
    if (ValidateInt(item)) return true;
  }
  return false;
}

// Items reach the validator untrimmed, unlike in ValidateList, so blanks matter unless they are
// among the separators or the validator tolerates them.
bool ValidateArray(std::string_view value, std::string_view separators, TextValidator validator,
                   bool canBeEmpty) {
  bool any = false;
  for (std::string_view item : Split(value, separators, true)) {
    any = true;
    if (!validator(item)) return false;
  }
  return any ? true : canBeEmpty;
}

bool ValidateList(std::string_view value, char separator, TextValidator itemValidator, bool allowEmpty) {
  bool any = false;
  // The one-character view points at the parameter itself, which lives long enough because the
  // split is used up inside this function.
  for (std::string_view item : Split(value, std::string_view(&separator, 1), true)) {
    any = true;
    if (!itemValidator(cell_text::Trim(item))) return false;
  }
  return any ? true : allowEmpty;
}

namespace {

// Needs exactly two parts. With ':' as the separator, "gold:5" has its halves checked, while
// "gold" and "a:b:c" fail on the count, which is tested first so that parts[1] exists.
bool PairPasses(std::string_view item, char pairSeparator, TextValidator keyValidator,
                TextValidator valueValidator) {
  std::vector<std::string_view> parts;
  for (std::string_view part : Split(cell_text::Trim(item), std::string_view(&pairSeparator, 1), true)) {
    parts.push_back(part);
  }
  return parts.size() == 2 && keyValidator(cell_text::Trim(parts[0])) &&
         valueValidator(cell_text::Trim(parts[1]));
}

}  // namespace

bool ValidatePairList(std::string_view value, char listSeparator, char pairSeparator,
                      TextValidator keyValidator, TextValidator valueValidator, bool allowEmpty,
                      bool allowMinusOne) {
  if (value.empty()) return allowEmpty;
  // Has to come before the split, since "-1" alone is not a pair and would fail there.
  if (allowMinusOne && cell_text::Trim(value) == "-1") return true;
  bool any = false;
  for (std::string_view item : Split(value, std::string_view(&listSeparator, 1), true)) {
    any = true;
    if (!PairPasses(item, pairSeparator, keyValidator, valueValidator)) return false;
  }
  return any ? true : allowEmpty;
}

// With ';' outside and ',' inside, "1,2;3" is checked as the groups 1,2 and 3.
bool ValidateNestedList(std::string_view value, char outerSeparator, char innerSeparator,
                        TextValidator itemValidator, bool allowEmpty) {
  if (value.empty()) return allowEmpty;
  bool any = false;
  for (std::string_view group : Split(value, std::string_view(&outerSeparator, 1), true)) {
    any = true;
    bool items = false;
    for (std::string_view item : Split(cell_text::Trim(group), std::string_view(&innerSeparator, 1), true)) {
      items = true;
      if (!itemValidator(cell_text::Trim(item))) return false;
    }
    // A group without items fails even when allowEmpty is set; that flag speaks only for the cell
    // as a whole.
    if (!items) return false;
  }
  return any ? true : allowEmpty;
}

bool ValidateNestedPairList(std::string_view value, char outerSeparator, char innerSeparator,
                            char pairSeparator, TextValidator keyValidator, TextValidator valueValidator,
                            bool allowEmpty, bool allowMinusOne) {
  if (value.empty()) return allowEmpty;
  if (allowMinusOne && cell_text::Trim(value) == "-1") return true;
  bool any = false;
  for (std::string_view group : Split(value, std::string_view(&outerSeparator, 1), true)) {
    any = true;
    const std::string_view trimmed = cell_text::Trim(group);
    // "-1" may also stand for a single group, so "a:1,b:2;-1" passes with the separators ';', ','
    // and ':' if both validators accept their halves.
    if (allowMinusOne && trimmed == "-1") continue;
    bool items = false;
    for (std::string_view item : Split(trimmed, std::string_view(&innerSeparator, 1), true)) {
      items = true;
      if (!PairPasses(item, pairSeparator, keyValidator, valueValidator)) return false;
    }
    if (!items) return false;
  }
  return any ? true : allowEmpty;
}

// Only the key before the first "=" is checked, so "hp=5,mp=" passes and "=5" fails for its empty
// key. An empty cell has no items and passes.
bool ValidateKeyValueList(std::string_view value) {
  for (std::string_view item : Split(value, ",", true)) {
    const size_t equals = item.find('=');
    if (equals == std::string_view::npos || !ValidateID(cell_text::Trim(item.substr(0, equals))))
      return false;
  }
  return true;
}

// Five characters is the least possible, as in "a.png", and testing the size first keeps the index
// from wrapping below zero. "a.jpeg" fails because its fourth character from the end is no point,
// and "a.b.png" because a point may not stand in the stem.
bool ValidateFilename(std::string_view value) {
  // Word characters, ",", blanks and "-", then a point and three letters.
  if (value.size() < 5 || value[value.size() - 4] != '.') return false;
  for (char c : value.substr(value.size() - 3)) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  for (char c : value.substr(0, value.size() - 4)) {
    const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!word && c != ',' && c != '-' && !cell_text::IsSpace(c)) return false;
  }
  return true;
}

bool ValidateResourcePath(std::string_view value) {
  return resourceLookup != nullptr && resourceLookup(value);
}
// Passing null restores the starting state, in which every path fails.
void SetResourcePathLookup(TextValidator exists) { resourceLookup = exists; }

namespace cell_detail {

// Without flags there is always one part, even for empty text; with flags, text made only of
// separators gives none. The parts are views into the text.
std::vector<std::string_view> EnumParts(std::string_view text, bool flags) {
  std::vector<std::string_view> parts;
  if (!flags) {
    parts.push_back(text);
    return parts;
  }
  for (std::string_view part : Split(text, "|, ", true)) parts.push_back(part);
  return parts;
}

std::optional<int64_t> ParseEnumPart(const generic::EnumTable& table, std::string_view part) {
  std::string_view trimmed = cell_text::Trim(part);
  // Names as written are tried first, so a member whose name camelizing would alter is still
  // found.
  for (const generic::EnumEntry& entry : table.Entries()) {
    if (entry.name == trimmed) return entry.value;
  }
  std::string camelized;
  try {
    camelized = generic::Camelize(trimmed);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return table.Parse(camelized, false);
}

// Compares with entry names only and never calls table.Parse, which is how numbers stay out. The
// part is not trimmed here, as it is in ParseEnumPart.
bool NamesMember(const generic::EnumTable& table, std::string_view part) {
  for (const generic::EnumEntry& entry : table.Entries()) {
    if (entry.name == part) return true;
  }
  std::string camelized;
  try {
    camelized = generic::Camelize(part);
  } catch (const std::exception&) {
    return false;
  }
  for (const generic::EnumEntry& entry : table.Entries()) {
    if (entry.name == camelized) return true;
  }
  return false;
}

}  // namespace cell_detail

namespace checks {
namespace {

// Taking the validator as a template argument gives each one its own function with the
// two-parameter signature, with no state to store.
template <TextValidator V>
bool Plain(std::string_view cell, CellContext&) {
  return V(cell);
}

// The number is remembered, so "7" followed by "07" fails. A refused value is never stored, and
// with no set in the context only the number and its sign are checked.
bool Unique(std::string_view cell, CellContext& context, bool positive) {
  std::optional<int32_t> number = try_parse::ToInt(cell);
  if (!number || (positive && *number < 0)) return false;
  return context.seen == nullptr || context.seen->insert(*number).second;
}

bool IsQuad(std::string_view value) { return generic::Quad::IsValid(value); }
bool IsLootList(std::string_view value) {
  // The blank test comes first, so a blank cell fails whatever the parser would make of it.
  return !cell_text::IsBlank(value) && LootFormat::ParseListFromString(value).has_value();
}
bool IsLootListOrEmpty(std::string_view value) { return cell_text::IsBlank(value) || IsLootList(value); }
// Fixes the separator, because Plain takes validators with a single parameter.
bool IsIntArray(std::string_view value) { return ValidateIntArray(value, ','); }

}  // namespace

// The extern declarations in the header give these const objects external linkage; without them
// each would be private to this source file.
const CellCheck String{"String", Plain<ValidateString>};
const CellCheck ID{"ID", Plain<ValidateID>};
const CellCheck Int{"Int", Plain<ValidateInt>};
const CellCheck Long{"Long", Plain<ValidateLong>};
const CellCheck PositiveInt{"PositiveInt", Plain<ValidatePositiveInt>};
const CellCheck IntOrEmpty{"IntOrEmpty", Plain<ValidateIntOrEmpty>};
const CellCheck PositiveIntOrEmpty{"PositiveIntOrEmpty", Plain<ValidatePositiveIntOrEmpty>};
const CellCheck Float{"Float", Plain<ValidateFloat>};
const CellCheck Double{"Double", Plain<ValidateDouble>};
const CellCheck BinaryInt{"BinaryInt", Plain<ValidateBinaryInt>};
const CellCheck BinaryIntOrEmpty{"BinaryIntOrEmpty", Plain<ValidateBinaryIntOrEmpty>};
const CellCheck IntArray{"IntArray", Plain<IsIntArray>};
const CellCheck UniqueInt{
    "UniqueInt", [](std::string_view cell, CellContext& context) { return Unique(cell, context, false); }};
const CellCheck UniquePositiveInt{
    "UniqueInt", [](std::string_view cell, CellContext& context) { return Unique(cell, context, true); }};
const CellCheck Quad{"Quad", Plain<IsQuad>};
const CellCheck LootList{"LootList", Plain<IsLootList>};
const CellCheck LootListOrEmpty{"LootListOrEmpty", Plain<IsLootListOrEmpty>};

}  // namespace checks
}  // namespace orvik::config
