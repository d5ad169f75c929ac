#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "generic/enums/enums.h"

namespace orvik::generic {

// Small helpers over UTF-8 texts. Letter case is folded for ASCII letters only, by code value, never
// by the locale; white space is ASCII white space.

bool IsEmpty(std::string_view text);
bool IsNotEmpty(std::string_view text);
bool IsBlank(std::string_view text);
bool IsNotBlank(std::string_view text);
std::string_view OrIfEmpty(std::string_view text, std::string_view substitute);
std::string_view OrIfBlank(std::string_view text, std::string_view substitute);
bool ContainsIgnoreCase(std::string_view text, std::string_view part);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// The text without one leading prefix (trailing suffix), compared exactly.
std::string_view TrimStart(std::string_view text, std::string_view prefix);
std::string_view TrimEnd(std::string_view text, std::string_view suffix);

// Groups of three characters from the right, the delimiter between them: 1234567 gives 1,234,567.
// A leading sign stays in front of the digits (-1234 gives -1,234, and -123 stays as it is).
std::string DelimitAsNum(std::string_view text, std::string_view delimiter);

// fire_damage gives FireDamage; throws std::out_of_range for an empty piece (two '_' in a row, or one
// at either end). An empty text gives an empty text.
std::string Camelize(std::string_view underscored);
// FireDamage gives fire_damage, HPBar gives h_p_bar.
std::string Underscore(std::string_view camelCased);
// Every '_' becomes '-'.
std::string Dasherize(std::string_view underscored);

// Every occurrence of each text removed, one after the other in order.
std::string RemoveStrings(std::string_view text, const std::vector<std::string>& toRemove);
std::string RemoveCharacters(std::string_view text, std::string_view toRemove);

// 0 for a blank text, else 1 plus the runs of white space inside the trimmed text.
int WordCount(std::string_view text);
// 0 for an empty text, else 1 plus the line feeds and vertical tabs; a carriage return alone is no break.
int LinesCount(std::string_view text);
// The first `count` lines, without the break that ends the last (nor a carriage return before it).
std::string_view CutLines(std::string_view text, int count);
// The text without characters beyond the basic plane (emoji and the like) and without encoded
// surrogate halves.
std::string RemoveSurrogatePairs(std::string_view text);

// Joins texts, putting the delimiter before an item only when something has been written. An
// absent item is written as nullRep when given, else skipped.
class TextJoiner {
 public:
  TextJoiner(std::string_view delimiter, std::optional<std::string_view> nullRep)
      : _delimiter(delimiter), _nullRep(nullRep) {}
  void Add(const std::optional<std::string>& item);
  std::string Take() { return std::move(_text); }

 private:
  std::string _delimiter;
  std::optional<std::string_view> _nullRep;
  std::string _text;
};

std::string AggregateItemText(double value);
inline std::optional<std::string> AggregateItem(std::string_view text) { return std::string(text); }
inline std::optional<std::string> AggregateItem(const std::string& text) { return text; }
inline std::optional<std::string> AggregateItem(const char* text) {
  return text ? std::optional<std::string>(text) : std::nullopt;
}
template <class T>
  requires std::is_arithmetic_v<T>
std::optional<std::string> AggregateItem(T value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_integral_v<T>) {
    return std::to_string(value);
  } else {
    return AggregateItemText(static_cast<double>(value));
  }
}
template <NamedEnum E>
std::optional<std::string> AggregateItem(E value) {
  return EnumToString(value);
}
template <class T>
std::optional<std::string> AggregateItem(const std::optional<T>& value) {
  return value ? AggregateItem(*value) : std::nullopt;
}
template <class T>
std::optional<std::string> AggregateItem(const T* value) {
  return value ? AggregateItem(*value) : std::nullopt;
}

// The items joined into one text; enumeration values by name, absent items (empty optionals, null
// pointers) as nullRep or not at all.
template <class Range>
std::string Aggregate(const Range& items, std::string_view delimiter,
                      std::optional<std::string_view> nullRep = std::nullopt) {
  TextJoiner joiner(delimiter, nullRep);
  for (const auto& item : items) joiner.Add(AggregateItem(item));
  return joiner.Take();
}

}  // namespace orvik::generic
