/*
 * Turns amounts into short display text and reads such text back. The integer overloads, and the
 * Quad one within double's range, end in the double overload, which takes whole-number digits from
 * FormatDouble, lets Format split them into leading digits and a suffix index, and falls back to
 * scientific text when the index is too high. Parse goes the other way, turning a suffix into a
 * power of 1000. SymbolLimit is shared mutable state, so changing it affects later calls.
 */
#include "generic/numbers/big_number.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "generic/numbers/double_text.h"

namespace orvik::generic {

namespace {

constexpr std::string_view kSymbols[BigNumber::LastSymbol + 1] = {"",  "K", "M", "B", "T", "q", "Q", "s",
                                                                  "S", "O", "N", "d", "U", "D", "!", "@",
                                                                  "#", "$", "%", "^", "&", "*"};

}  // namespace

int BigNumber::SymbolLimit = BigNumber::LastSymbol;

std::string_view BigNumber::Symbol(int index) {
  if (index < 0 || index > LastSymbol) return {};
  return kSymbols[index];
}

std::string BigNumber::ShortenToString(double value, bool scienceNotation, bool cut) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  // The sign is kept apart, so that it never takes the place of a digit ("-,123K").
  if (value < 0) {
    std::string magnitude = ShortenToString(-value, scienceNotation, cut);
    // A magnitude that rounds to zero drops the sign: -0.4 gives "0".
    return magnitude == "0" ? magnitude : "-" + magnitude;
  }
  std::string digits = FormatDouble(value, "F0");
  if (digits.size() < 4) return digits;
  std::string formatted;
  int symbolIndex = 0;
  Format(digits, formatted, symbolIndex, cut);
  // With a limit of 2, 1.5e9 still fits as "1,500M", but 1.5e11 has twelve digits and index 3, so
  // it becomes "1.5E+11".
  if (!scienceNotation && symbolIndex <= SymbolLimit && symbolIndex <= LastSymbol) {
    return formatted + std::string(kSymbols[symbolIndex]);
  }
  return FormatDouble(value, "0.0E+0");
}

std::string BigNumber::Grouped(double value) {
  if (!std::isfinite(value)) return "0";
  const double rounded = std::round(value);
  // The cap stays below 2^63, about 9.22e18, because casting a larger double to int64 is
  // undefined.
  const double magnitude = std::min(std::fabs(rounded), 9.2e18);
  const std::string digits = std::to_string(static_cast<std::int64_t>(magnitude));
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % PlacesPerSymbol == 0) grouped += PlacesSeparator;
    grouped += digits[i];
  }
  return rounded < 0 ? "-" + grouped : grouped;
}

std::string BigNumber::ShortenToString(std::int64_t value, bool scienceNotation, bool cut) {
  return ShortenToString(static_cast<double>(value), scienceNotation, cut);
}

std::string BigNumber::ShortenToString(std::int32_t value, bool, bool cut) {
  return ShortenToString(static_cast<double>(value), false, cut);
}

std::string BigNumber::ShortenToString(Quad value, bool scienceNotation) {
  if (value.IsNegativeFinite() || Quad::IsNegativeInfinity(value)) {
    return "-" + ShortenToString(-value, scienceNotation);
  }
  if (value < Quad(std::numeric_limits<double>::max())) {
    return ShortenToString(static_cast<double>(value), scienceNotation, false);
  }
  return value.ToString(std::string_view());
}

// The caller passes at least four digits. Surplus digits are dropped, not rounded: "1234567" has
// index 1 and rest 1, so its first four digits become "1,234", shown with K.
void BigNumber::Format(std::string_view digits, std::string& formatted, int& symbolIndex, bool cut) {
  int length = static_cast<int>(digits.size());
  symbolIndex = length / PlacesPerSymbol - 1;
  int rest = length % PlacesPerSymbol;
  // Three digits need no separator, and IntersperseFromRight would put one in front of them, as in
  // ",123".
  if (rest == 0) {
    formatted = std::string(digits.substr(0, 3));
    return;
  }
  formatted = IntersperseFromRight(digits.substr(0, static_cast<std::size_t>(3 + rest)), PlacesPerSymbol,
                                   PlacesSeparator);
  // Cutting drops the last two characters and moves up one suffix: "1,234" with K becomes "1,2"
  // with M.
  if (cut) {
    formatted.resize(formatted.size() - 2);
    ++symbolIndex;
  }
}

std::string BigNumber::IntersperseFromRight(std::string_view text, int space, char separator) {
  std::string reversed;
  int k = 0;
  for (std::size_t i = text.size(); i-- > 0;) {
    ++k;
    reversed.push_back(text[i]);
    // The separator goes before the k-th character from the right, which is to its left.
    if (space == -1 || (space > 0 && k % space == 0)) reversed.push_back(separator);
  }
  return std::string(reversed.rbegin(), reversed.rend());
}

float BigNumber::ToFloat(std::string_view text) {
  std::optional<double> value = ParseDoubleWith(text, '.');
  if (!value) throw std::invalid_argument(fmt::format("'{}' is not a number", text));
  return static_cast<float>(*value);
}

double BigNumber::Parse(std::string_view text) {
  // Scientific text is read as a double and skips the float step below.
  if (text.find("E+") != std::string_view::npos) {
    std::optional<double> value = ParseDoubleWith(text, '.');
    if (!value) throw std::invalid_argument(fmt::format("'{}' is not a number", text));
    return *value;
  }
  int symbol = 0;
  std::string_view body = text;
  if (!body.empty()) {
    // Starts at 1 because the suffix at index 0 is empty and has no first character.
    for (int i = 1; i <= LastSymbol; ++i) {
      if (body.back() == kSymbols[i][0]) {
        symbol = i;
        body.remove_suffix(1);
        break;
      }
    }
  }
  std::string digits;
  for (char c : body) {
    if (c != ',') digits.push_back(c);
  }
  // The number passes through float, so "16,777,217" reads as 16777216; the suffix factor is then
  // applied in double.
  double value = static_cast<double>(ToFloat(digits));
  return symbol == 0 ? value : value * std::pow(1000.0, symbol);
}

}  // namespace orvik::generic
