// Reading numbers, flags, lists and date-times from text the same way on every device: the locale
// never changes how a text is read, and decimals take "." or "," as their separator.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "generic/enums/enums.h"
#include "generic/text/span_split.h"
#include "generic/time/date_time.h"

namespace orvik::generic {

// Integers: white space around, an optional sign, decimal digits. Decimals: the same with at most
// one decimal separator and an optional exponent. Nothing else may follow but white space.
// Failures throw FormatError for text that is not a number and std::overflow_error for a number
// that does not fit.
namespace parse {

int32_t ToInt(std::string_view text);
uint32_t ToUInt(std::string_view text);
int64_t ToLong(std::string_view text);
uint64_t ToULong(std::string_view text);
uint8_t ToByte(std::string_view text);
// True exactly for the integer 1.
bool ToBoolFromInt(std::string_view text);
// Read with "." first and, failing that, with ",".
float ToFloat(std::string_view text);
double ToDouble(std::string_view text);
DateTime ToDateTime(std::string_view text);
// A name in any case, names joined by ",", or a number. Throws EnumParseError.
template <NamedEnum E>
E ToEnum(std::string_view text) {
  std::optional<E> value = TryParseEnum<E>(text, true);
  if (!value) throw EnumParseError("foooo");
  return *value;
}
template <typename E>
E ToEnumFromInt(std::string_view text) {
  return static_cast<E>(ToInt(text));
}
// The text cut at every space and ","; pieces that are not integers are skipped.
std::vector<int32_t> ToIntList(std::string_view text);
// Spaces removed, the rest cut at every separator (empty pieces kept), each piece parsed.
template <typename T, typename F>
std::vector<T> ToEnumerable(char separator, const F& parseFunc, std::string_view text) {
  std::string compact;
  for (char c : text) {
    if (c != ' ') compact += c;
  }
  std::vector<T> values;
  for (std::string_view piece : Split(compact, separator)) values.push_back(parseFunc(piece));
  return values;
}

}  // namespace parse

// The same grammars without errors: nothing for text that does not parse.
namespace try_parse {

std::optional<int32_t> ToInt(std::string_view text);
std::optional<int64_t> ToLong(std::string_view text);
std::optional<float> ToFloat(std::string_view text);
std::optional<double> ToDouble(std::string_view text);
std::optional<DateTime> ToDateTime(std::string_view text);
// Spaces removed, cut at `separator`, every piece an integer; blank text is an empty list, and an
// empty piece fails the whole list.
std::optional<std::vector<int32_t>> ToIntList(std::string_view text, char separator);
// As ToIntList, each piece being exactly two integers joined by `weightSeparator`.
std::optional<std::vector<std::pair<int32_t, int32_t>>> ToWeightsList(std::string_view text, char separator,
                                                                      char weightSeparator);

}  // namespace try_parse
}  // namespace orvik::generic
