/*
 * Formats and parses numbers without the locale. Formatting reduces a finite double to at most
 * fifteen decimal digits and an exponent, and from then on works on those digits as text: General
 * prints them directly, while ReadPattern turns other formats into a Pattern that Fixed or
 * Scientific follows after rounding with RoundTo. Parsing checks the text by hand and rebuilds it
 * in the form that std::from_chars accepts, so the accepted syntax is decided here and the
 * conversion is left to the library. The Try functions report bad text as an empty optional, and
 * their counterparts throw.
 */
#include "generic/numbers/double_text.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace orvik::generic {

namespace {

// A finite value as significant digits d1 d2 ... (no trailing zeros) times 10^(exponent - count + 1).
struct Digits {
  bool negative = false;
  std::string digits;  // "0" for zero
  // For example, 1234.5 is "12345" with exponent 3, and 0.05 is "5" with exponent -2.
  int exponent = 0;    // decimal exponent of the first digit
};

Digits FifteenDigits(double value) {
  Digits result;
  // Negative zero counts as unsigned, so it prints as "0".
  result.negative = std::signbit(value) && value != 0;
  if (value == 0) {
    result.digits = "0";
    return result;
  }
  char buffer[40];
  // Fourteen decimals after the leading digit make fifteen significant digits. This hides binary
  // noise: 0.1 + 0.2 becomes "3" with exponent -1.
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14);
  std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  std::size_t e = text.find('e');
  for (std::size_t i = 0; i < e; ++i) {
    if (text[i] != '.') result.digits.push_back(text[i]);
  }
  int exponent = 0;
  std::string_view exponentText = text.substr(e + 1);
  // std::from_chars does not accept a leading plus sign, which std::to_chars writes for exponents
  // of zero and above.
  if (!exponentText.empty() && exponentText[0] == '+') exponentText.remove_prefix(1);
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
  result.exponent = exponent;
  while (result.digits.size() > 1 && result.digits.back() == '0') result.digits.pop_back();
  return result;
}

// Keeps `count` significant digits, rounding half away from zero; count may be 0 or negative,
// which rounds everything to zero or to one digit one place up.
void RoundTo(Digits& d, int count) {
  if (d.digits == "0") return;
  if (count >= static_cast<int>(d.digits.size())) return;
  // The first digit lies at least two places below the last place kept, so it can't round up: 0.04
  // without decimals has count -1 and becomes zero.
  if (count < 0) {
    d.digits = "0";
    d.exponent = 0;
    return;
  }
  bool up = d.digits[static_cast<std::size_t>(count)] >= '5';
  d.digits.resize(static_cast<std::size_t>(count));
  if (up) {
    int i = count - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
      d.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    // The carry ran off the front, either because the kept digits were nines or because none were
    // kept. 9.95 to two digits goes from "99" to "100" with exponent 1, trimmed to "1"; 0.6 to
    // none becomes "1" with exponent 0.
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      d.exponent += 1;
    } else {
      ++d.digits[static_cast<std::size_t>(i)];
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) {
    d.digits = "0";
    d.exponent = 0;
  }
}

// Positions outside the stored digits read as '0', which restores the stripped trailing zeros:
// 1200 is stored as "12" with exponent 3, and its powers 1 and 0 both give '0'.
char DigitAt(const Digits& d, int power) {
  // The digit standing for 10^power.
  int index = d.exponent - power;
  if (d.digits == "0" || index < 0 || index >= static_cast<int>(d.digits.size())) return '0';
  return d.digits[static_cast<std::size_t>(index)];
}

bool IsZero(const Digits& d) { return d.digits == "0"; }

std::string General(const Digits& d) {
  std::string out;
  if (d.negative && !IsZero(d)) out.push_back('-');
  if (IsZero(d)) return "0";
  int count = static_cast<int>(d.digits.size());
  // Fifteen digits reach down to the units place at exponent 14, so plain notation stops there:
  // 1e14 is written out in full and 1e15 becomes "1E+15".
  if (d.exponent >= -5 + 1 && d.exponent < 15) {
    if (d.exponent < 0) {
      out += "0.";
      // The first digit stands at place -exponent after the point, so one zero fewer precedes it:
      // 0.00012 has exponent -4 and gets three zeros.
      out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
      out += d.digits;
    } else {
      for (int p = d.exponent; p >= 0; --p) out.push_back(DigitAt(d, p));
      if (count > d.exponent + 1) {
        out.push_back('.');
        out.append(d.digits, static_cast<std::size_t>(d.exponent + 1));
      }
    }
    return out;
  }
  out.push_back(d.digits[0]);
  if (count > 1) {
    out.push_back('.');
    out.append(d.digits, 1);
  }
  out.push_back('E');
  out.push_back(d.exponent < 0 ? '-' : '+');
  std::string exponent = std::to_string(std::abs(d.exponent));
  if (exponent.size() < 2) exponent.insert(exponent.begin(), '0');
  out += exponent;
  return out;
}

// A parsed custom or fixed pattern.
struct Pattern {
  int minInteger = 1;     // '0's before the point
  int minDecimals = 0;    // '0's after the point
  int maxDecimals = 0;    // '0's and '#'s after the point
  bool grouping = false;  // ',' among the integer digits
  bool scientific = false;
  char exponentLetter = 'E';
  bool exponentAlwaysSigned = false;
  int exponentDigits = 1;
  int integerPlaces = 1;  // '0' and '#' before the point (the scientific mantissa's digits)
};

// Expects a format that is not empty, because it looks at the first character at once;
// FormatDouble handles the empty one before calling. An 'F' or 'N' followed by a digit, or
// standing alone, is a standard format, and the rest is read as a custom pattern.
Pattern ReadPattern(std::string_view format) {
  Pattern pattern;
  if ((format[0] == 'F' || format[0] == 'f' || format[0] == 'N' || format[0] == 'n') &&
      (format.size() == 1 || (format[1] >= '0' && format[1] <= '9'))) {
    int decimals = format[0] == 'N' || format[0] == 'n' ? 2 : 2;
    if (format.size() > 1) {
      decimals = 0;
      for (char c : format.substr(1)) {
        if (c < '0' || c > '9')
          throw std::invalid_argument(fmt::format("Unsupported number format '{}'", format));
        decimals = decimals * 10 + (c - '0');
      }
    }
    pattern.minDecimals = pattern.maxDecimals = decimals;
    pattern.grouping = format[0] == 'N' || format[0] == 'n';
    return pattern;
  }
  // A custom pattern demands just the integer digits it spells as '0', so "#.##" prints 0.5 as
  // ".5", while the "F" formats keep the default of one and print "0.50".
  pattern.minInteger = 0;
  pattern.integerPlaces = 0;
  bool afterPoint = false;
  for (std::size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c == '0' || c == '#') {
      if (afterPoint) {
        ++pattern.maxDecimals;
        // A '0' also makes the '#' places before it mandatory: ".#0" requires two decimals.
        if (c == '0') pattern.minDecimals = pattern.maxDecimals;
      } else {
        ++pattern.integerPlaces;
        if (c == '0') ++pattern.minInteger;
      }
    } else if (c == '.' && !afterPoint) {
      afterPoint = true;
    } else if (c == ',' && !afterPoint) {
      pattern.grouping = true;
    } else if ((c == 'E' || c == 'e') && i + 1 < format.size() &&
               (format[i + 1] == '+' || format[i + 1] == '-' || format[i + 1] == '0')) {
      pattern.scientific = true;
      pattern.exponentLetter = c;
      std::size_t j = i + 1;
      if (format[j] == '+' || format[j] == '-') {
        // A '-' in the pattern adds nothing here, since a negative exponent gets its sign anyway.
        pattern.exponentAlwaysSigned = format[j] == '+';
        ++j;
      }
      pattern.exponentDigits = 0;
      while (j < format.size() && format[j] == '0') {
        ++pattern.exponentDigits;
        ++j;
      }
      // The exponent part needs at least one '0' and must end the pattern, so "0E+" and "0E+0#"
      // are both refused.
      if (pattern.exponentDigits == 0 || j != format.size()) {
        throw std::invalid_argument(fmt::format("Unsupported number format '{}'", format));
      }
      break;
    } else {
      throw std::invalid_argument(fmt::format("Unsupported number format '{}'", format));
    }
  }
  // A pattern such as ".0E+0" names no integer place, but the mantissa needs a leading digit to
  // set the exponent by.
  if (pattern.scientific && pattern.integerPlaces == 0) pattern.integerPlaces = 1;
  return pattern;
}

// Expects bare digits, without sign or point, because it counts characters from the right:
// "1234567" becomes "1,234,567".
std::string Grouped(const std::string& integer) {
  std::string out;
  for (std::size_t i = 0; i < integer.size(); ++i) {
    if (i > 0 && (integer.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(integer[i]);
  }
  return out;
}

// Takes its own copy of the digits because rounding changes them. For 1.005 with "F2", the digits
// "1005" are cut to 0 + 1 + 2 = 3, the dropped '5' rounds up, and the result is "1.01".
std::string Fixed(Digits d, const Pattern& pattern) {
  // Round at the last decimal place kept.
  RoundTo(d, d.exponent + 1 + pattern.maxDecimals);
  std::string integer;
  // A value below 1 starts at the units place and yields a lone '0'. It is stripped as a leading
  // zero, and the minimum integer width then decides whether a zero shows.
  for (int p = std::max(d.exponent, 0); p >= 0; --p) integer.push_back(DigitAt(d, p));
  std::size_t firstNonZero = integer.find_first_not_of('0');
  integer = firstNonZero == std::string::npos ? std::string() : integer.substr(firstNonZero);
  if (static_cast<int>(integer.size()) < pattern.minInteger) {
    integer.insert(0, static_cast<std::size_t>(pattern.minInteger) - integer.size(), '0');
  }
  std::string decimals;
  for (int p = -1; p >= -pattern.maxDecimals; --p) decimals.push_back(DigitAt(d, p));
  // Decimals beyond the mandatory ones lose their trailing zeros: with "0.##", 1.5 first gives
  // "50" and ends as "1.5".
  while (static_cast<int>(decimals.size()) > pattern.minDecimals && !decimals.empty() &&
         decimals.back() == '0') {
    decimals.pop_back();
  }
  std::string out;
  // Tested after rounding, so -0.004 with two decimals prints "0.00" without a minus sign.
  if (d.negative && !IsZero(d)) out.push_back('-');
  out += pattern.grouping ? Grouped(integer) : integer;
  if (!decimals.empty()) {
    out.push_back('.');
    out += decimals;
  }
  return out;
}

// The mantissa takes as many digits before the point as the pattern has integer places: 12345 with
// "00.0E+0" keeps "123", lowers the exponent from 4 to 3 and prints "12.3E+3".
std::string Scientific(Digits d, const Pattern& pattern) {
  int places = pattern.integerPlaces;
  // Rounding must come before the exponent is read, because a carry can raise it: 9.96 with
  // "0.0E+0" becomes "1" with exponent 1, printed as "1.0E+1".
  RoundTo(d, places + pattern.maxDecimals);
  int exponent = IsZero(d) ? 0 : d.exponent - (places - 1);
  std::string mantissa;
  for (int i = 0; i < places; ++i) {
    int index = i;
    mantissa.push_back(!IsZero(d) && index < static_cast<int>(d.digits.size())
                           ? d.digits[static_cast<std::size_t>(index)]
                           : '0');
  }
  std::string decimals;
  for (int i = 0; i < pattern.maxDecimals; ++i) {
    std::size_t index = static_cast<std::size_t>(places + i);
    decimals.push_back(!IsZero(d) && index < d.digits.size() ? d.digits[index] : '0');
  }
  while (static_cast<int>(decimals.size()) > pattern.minDecimals && !decimals.empty() &&
         decimals.back() == '0') {
    decimals.pop_back();
  }
  std::string out;
  if (d.negative && !IsZero(d)) out.push_back('-');
  out += mantissa;
  if (!decimals.empty()) {
    out.push_back('.');
    out += decimals;
  }
  out.push_back(pattern.exponentLetter);
  if (exponent < 0) {
    out.push_back('-');
  } else if (pattern.exponentAlwaysSigned) {
    out.push_back('+');
  }
  std::string digits = std::to_string(std::abs(exponent));
  if (static_cast<int>(digits.size()) < pattern.exponentDigits) {
    digits.insert(0, static_cast<std::size_t>(pattern.exponentDigits) - digits.size(), '0');
  }
  out += digits;
  return out;
}

std::string_view Trim(std::string_view text) {
  auto blank = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

// NaN and the infinities return first, whatever the format, because the digit extraction relies on
// a finite value with an exponent in its text.
std::string FormatDouble(double value, std::string_view format) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  Digits digits = FifteenDigits(value);
  // "R" gives the same fifteen digits as "G", so its text need not read back to the identical
  // double.
  if (format.empty() || format == "G" || format == "g" || format == "G15" || format == "R")
    return General(digits);
  Pattern pattern = ReadPattern(format);
  return pattern.scientific ? Scientific(std::move(digits), pattern) : Fixed(std::move(digits), pattern);
}

std::optional<double> ParseDoubleWith(std::string_view text, char decimalSeparator) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  bool negative = false;
  std::string_view body = text;
  if (body[0] == '+' || body[0] == '-') {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  if (body == "Infinity" || body == "infinity" || body == "\u221E") {
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }
  if (body == "NaN" || body == "nan") return std::numeric_limits<double>::quiet_NaN();
  // Collects the number with '.' as its point and without a leading plus, the form std::from_chars
  // accepts whatever separator the caller chose.
  std::string normal;
  normal.reserve(body.size() + 1);
  if (negative) normal.push_back('-');
  std::size_t i = 0;
  bool digitsSeen = false;
  while (i < body.size() && body[i] >= '0' && body[i] <= '9') {
    normal.push_back(body[i++]);
    digitsSeen = true;
  }
  if (i < body.size() && body[i] == decimalSeparator) {
    normal.push_back('.');
    ++i;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') {
      normal.push_back(body[i++]);
      digitsSeen = true;
    }
  }
  // One digit on either side of the separator is enough: ".5" and "5." pass, but "." alone does
  // not.
  if (!digitsSeen) return std::nullopt;
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    normal.push_back('e');
    ++i;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) normal.push_back(body[i++]);
    bool exponentDigits = false;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') {
      normal.push_back(body[i++]);
      exponentDigits = true;
    }
    if (!exponentDigits) return std::nullopt;
  }
  // Leftover characters reject the whole text. This also refuses group separators, such as the
  // comma in "1,234" when the decimal separator is '.'.
  if (i != body.size()) return std::nullopt;
  double value = 0;
  auto [end, error] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Overflow reads as the infinity, underflow as zero, as the platform's parse does.
    long double wide = 0;
    // Where long double has a wider range than double, this second attempt still gets a value for
    // 1e-400, and narrowing it gives zero.
    auto [wideEnd, wideError] = std::from_chars(normal.data(), normal.data() + normal.size(), wide);
    if (wideError == std::errc()) return static_cast<double>(wide);
    bool small = normal.find("e-") != std::string::npos || body.starts_with("0") || body.starts_with(".");
    double magnitude = small ? 0.0 : std::numeric_limits<double>::infinity();
    return negative ? -magnitude : magnitude;
  }
  if (error != std::errc() || end != normal.data() + normal.size()) return std::nullopt;
  return value;
}

// The order matters for text with a single comma, which is taken as the decimal separator. Text
// with both marks, such as "1,234.5", fails both attempts and gives no value.
std::optional<double> TryQarseToDouble(std::string_view text) {
  if (std::optional<double> value = ParseDoubleWith(text, ',')) return value;
  return ParseDoubleWith(text, '.');
}

double QarseToDouble(std::string_view text) {
  if (std::optional<double> value = TryQarseToDouble(text)) return *value;
  throw std::invalid_argument(fmt::format("'{}' is not a number", text));
}

std::optional<int> TryQarseToInt(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text such as "12px". Malformed and out-of-range text both give
  // an empty result here.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Repeats the steps of TryQarseToInt because its empty result can't tell an overflow from bad
// text, and the two need different exceptions.
int QarseToInt(std::string_view text) {
  std::string_view trimmed = Trim(text);
  if (!trimmed.empty() && trimmed[0] == '+') trimmed.remove_prefix(1);
  int value = 0;
  auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  // Checked before the syntax, so a number that is too large reports its range even when other
  // characters follow it.
  if (error == std::errc::result_out_of_range) {
    throw std::out_of_range(fmt::format("'{}' is out of range for a 32-bit integer", text));
  }
  if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size()) {
    throw std::invalid_argument(fmt::format("'{}' is not an integer", text));
  }
  return value;
}

}  // namespace orvik::generic
