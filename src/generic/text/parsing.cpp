/*
 * Turns text into numbers, dates and lists without consulting the locale. ReadInteger and
 * ReadDecimal do the numeric work and report an Outcome; the scalar functions in parse turn a
 * failure into an exception, those in try_parse into an empty optional. Decimals are read with a
 * point first and, if that fails, again with a comma. The list functions split the text and pass
 * each piece to the integer reader.
 */
#include "generic/text/parsing.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "generic/debug/errors.h"

namespace orvik::generic {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Format and Overflow stay apart so that the throwing functions can choose the exception type; the
// optional ones treat both as failure.
enum class Outcome { Ok, Format, Overflow };

// The integer grammar into a 64-bit magnitude and a sign.
template <typename T>
Outcome ReadInteger(std::string_view text, T& value) {
  // Outer white space is dropped, but none may follow the sign: "- 5" is a format failure.
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return Outcome::Format;
  uint64_t magnitude = 0;
  bool overflow = false;
  for (char c : text) {
    if (c < '0' || c > '9') return Outcome::Format;
    // Asks before multiplying whether the next digit still fits. After 1844674407370955161 a 5
    // reaches exactly UINT64_MAX, while for a 6 the limit is 1844674407370955160 and overflow is
    // set. The loop runs on after that, so a bad character further along still yields Format.
    if (magnitude > (UINT64_MAX - static_cast<uint64_t>(c - '0')) / 10) overflow = true;
    if (!overflow) magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
  }
  if (overflow) return Outcome::Overflow;
  if (negative) {
    // Handled before the unsigned branch so that "-0" is valid for every type.
    if (magnitude == 0) {
      value = 0;
      return Outcome::Ok;
    }
    if constexpr (std::is_unsigned_v<T>) {
      return Outcome::Overflow;
    } else {
      // The negative side reaches one further: int32_t takes 2147483648 here but not without the
      // minus.
      if (magnitude > static_cast<uint64_t>(std::numeric_limits<T>::max()) + 1) return Outcome::Overflow;
      // Negated as unsigned, where wrapping is defined, then narrowed; this also yields the
      // minimum value, whose magnitude has no positive counterpart in T.
      value = static_cast<T>(0 - magnitude);
      return Outcome::Ok;
    }
  }
  if (magnitude > static_cast<uint64_t>(std::numeric_limits<T>::max())) return Outcome::Overflow;
  value = static_cast<T>(magnitude);
  return Outcome::Ok;
}

template <typename T>
T Integer(std::string_view text) {
  T value{};
  switch (ReadInteger(text, value)) {
    case Outcome::Ok:
      return value;
    case Outcome::Overflow:
      throw std::overflow_error("Value was either too large or too small: '" + std::string(text) + "'");
    case Outcome::Format:
      break;
  }
  throw FormatError("Not an integer: '" + std::string(text) + "'");
}

// The decimal grammar with the given separator, handed to the locale-free standard reader.
template <typename T>
Outcome ReadDecimal(std::string_view text, char separator, T& value) {
  text = Trim(text);
  // The text is rebuilt in the form std::from_chars reads: a leading plus is left out, since it
  // accepts none, and the separator becomes a point.
  std::string normal;
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') normal += '-';
    ++i;
  }
  int integerDigits = 0;
  int fractionDigits = 0;
  int significantBeforePoint = 0;
  int leadingFractionZeros = 0;
  bool seenNonZero = false;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    if (text[i] != '0') seenNonZero = true;
    // Counts digits from the first non-zero one, so "007" counts 1. Together with
    // leadingFractionZeros it gives the size of the number if the reader reports it out of range.
    if (seenNonZero) ++significantBeforePoint;
    normal += text[i++];
    ++integerDigits;
  }
  if (i < text.size() && text[i] == separator) {
    normal += '.';
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      if (text[i] != '0') seenNonZero = true;
      if (!seenNonZero) ++leadingFractionZeros;
      normal += text[i++];
      ++fractionDigits;
    }
  }
  // Digits may be missing on one side of the separator but not on both: "5." and ".5" pass, "."
  // does not.
  if (integerDigits + fractionDigits == 0) return Outcome::Format;
  int64_t exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    normal += 'e';
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      negativeExponent = text[i] == '-';
      normal += text[i++];
    }
    size_t digitsStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      // Stops growing once it reaches 100000, so it stays below 1000000 and cannot overflow
      // however many digits follow. Every digit still goes to the reader.
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
      normal += text[i++];
    }
    // An exponent mark needs digits: "1e" and "1e+" fail.
    if (i == digitsStart) return Outcome::Format;
    if (negativeExponent) exponent = -exponent;
  }
  // Leftover text fails, including the other separator, so "1,234.5" is rejected in both attempts.
  if (i != text.size()) return Outcome::Format;
  // Fills in the bare side of the point: "5." becomes "5.0", and "-.5" becomes "-0.5" below.
  if (normal.back() == '.') normal += '0';
  if (normal.find('.') == 0 || normal.starts_with("-.")) normal.insert(normal.find('.'), "0");
  auto [end, error] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Zero digits alone make zero whatever the exponent, so this is no overflow.
    if (!seenNonZero) {
      value = 0;
      return Outcome::Ok;
    }
    // Decide between overflow and a value too small to tell from zero by its magnitude.
    int64_t magnitude =
        exponent + (significantBeforePoint > 0 ? significantBeforePoint : -leadingFractionZeros);
    // "1e400" as a double gives 400 + 1 = 401 and overflows; "0.001e-400" gives -400 - 2 = -402
    // and becomes zero.
    if (magnitude > 0) return Outcome::Overflow;
    // A negative value too small to hold keeps its sign as negative zero.
    value = normal.front() == '-' ? -T(0) : T(0);
    return Outcome::Ok;
  }
  if (error != std::errc() || end != normal.data() + normal.size()) return Outcome::Format;
  if (std::isinf(value)) return Outcome::Overflow;
  return Outcome::Ok;
}

template <typename T>
std::optional<T> TryDecimal(std::string_view text) {
  T value{};
  // "1,234" fails with the point, then reads as 1.234 with the comma: a comma is never a thousands
  // mark.
  if (ReadDecimal(text, '.', value) == Outcome::Ok) return value;
  if (ReadDecimal(text, ',', value) == Outcome::Ok) return value;
  return std::nullopt;
}

template <typename T>
T Decimal(std::string_view text) {
  T value{};
  // Without a separator both attempts see the same number, so "1e999" reports overflow. "1.5e999"
  // overflows here, but the comma attempt stops at the point and a format error is thrown.
  if (ReadDecimal(text, '.', value) == Outcome::Ok) return value;
  // The second attempt's failure is the one reported.
  switch (ReadDecimal(text, ',', value)) {
    case Outcome::Ok:
      return value;
    case Outcome::Overflow:
      throw std::overflow_error("Value was either too large or too small: '" + std::string(text) + "'");
    case Outcome::Format:
      break;
  }
  throw FormatError("Not a number: '" + std::string(text) + "'");
}

// Removes plain spaces even between digits, so in the try_parse lists "1 2,3" reads as 12 and 3.
// Other white space stays, and ReadInteger trims it only at the ends of a piece.
std::string WithoutSpaces(std::string_view text) {
  std::string compact;
  for (char c : text) {
    if (c != ' ') compact += c;
  }
  return compact;
}

bool IsBlank(std::string_view text) { return Trim(text).empty(); }

}  // namespace

namespace parse {

int32_t ToInt(std::string_view text) { return Integer<int32_t>(text); }
uint32_t ToUInt(std::string_view text) { return Integer<uint32_t>(text); }
int64_t ToLong(std::string_view text) { return Integer<int64_t>(text); }
uint64_t ToULong(std::string_view text) { return Integer<uint64_t>(text); }
uint8_t ToByte(std::string_view text) { return Integer<uint8_t>(text); }
// Only 1 is true; any other integer is false, and text that is no int32_t throws.
bool ToBoolFromInt(std::string_view text) { return ToInt(text) == 1; }
float ToFloat(std::string_view text) { return Decimal<float>(text); }
double ToDouble(std::string_view text) { return Decimal<double>(text); }

DateTime ToDateTime(std::string_view text) {
  if (std::optional<DateTime> moment = DateTime::TryParse(text)) return *moment;
  throw FormatError("Not a date-time: '" + std::string(text) + "'");
}

std::vector<int32_t> ToIntList(std::string_view text) {
  std::vector<int32_t> values;
  for (std::string_view piece : Split(text, " ,", true)) {
    int32_t value = 0;
    // A piece that does not parse is skipped and the rest of the list is kept, so this function
    // does not throw for it.
    if (ReadInteger(piece, value) == Outcome::Ok) values.push_back(value);
  }
  return values;
}

}  // namespace parse

namespace try_parse {

std::optional<int32_t> ToInt(std::string_view text) {
  int32_t value = 0;
  return ReadInteger(text, value) == Outcome::Ok ? std::optional(value) : std::nullopt;
}
std::optional<int64_t> ToLong(std::string_view text) {
  int64_t value = 0;
  return ReadInteger(text, value) == Outcome::Ok ? std::optional(value) : std::nullopt;
}
std::optional<float> ToFloat(std::string_view text) { return TryDecimal<float>(text); }
std::optional<double> ToDouble(std::string_view text) { return TryDecimal<double>(text); }
std::optional<DateTime> ToDateTime(std::string_view text) { return DateTime::TryParse(text); }

std::optional<std::vector<int32_t>> ToIntList(std::string_view text, char separator) {
  std::vector<int32_t> values;
  // Blank text is an empty list, not a failure.
  if (IsBlank(text)) return values;
  const std::string compact = WithoutSpaces(text);
  for (std::string_view piece : Split(compact, separator)) {
    std::optional<int32_t> value = ToInt(piece);
    // One bad piece rejects the whole list, unlike parse::ToIntList.
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  return values;
}

std::optional<std::vector<std::pair<int32_t, int32_t>>> ToWeightsList(std::string_view text, char separator,
                                                                      char weightSeparator) {
  std::vector<std::pair<int32_t, int32_t>> pairs;
  if (IsBlank(text)) return pairs;
  const std::string compact = WithoutSpaces(text);
  for (std::string_view piece : Split(compact, separator)) {
    std::optional<int32_t> parts[2];
    int count = 0;
    for (std::string_view part : Split(piece, weightSeparator)) {
      // Further parts are counted but not stored, which keeps the index inside the array and lets
      // the check below reject a piece with three parts.
      if (count < 2) parts[count] = ToInt(part);
      ++count;
    }
    if (count != 2 || !parts[0] || !parts[1]) return std::nullopt;
    pairs.emplace_back(*parts[0], *parts[1]);
  }
  return pairs;
}

}  // namespace try_parse
}  // namespace orvik::generic
