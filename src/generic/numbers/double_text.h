#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvik::generic {

// Doubles as the game prints them, without the locale: the value is first taken to 15 significant
// digits, and a format then rounds those digits half away from zero (printf would round the exact
// binary value, half to even).
//
// Formats: empty or "G" for the general form (plain for decimal exponents -4 to 14, else one digit,
// the fraction, "E", the sign and at least two exponent digits: 1.5E+20, 1E-05); "F<n>" for n
// decimals; custom patterns of '0', '#', ',' and '.', optionally with an exponent part such as
// "0.0E+0". An unsupported format throws std::invalid_argument.
std::string FormatDouble(double value, std::string_view format = {});

// The float number style without the locale: blanks around, a sign, digits with one decimal separator
// and an exponent. "Infinity", "-Infinity" and "NaN" are read too.
std::optional<double> ParseDoubleWith(std::string_view text, char decimalSeparator);

// Reads a double trying ',' as the decimal separator first, then '.': "1,5" and "1.5" are both 1.5,
// and "1,500" is 1.5 too. Parse throws std::invalid_argument for bad text.
double QarseToDouble(std::string_view text);
std::optional<double> TryQarseToDouble(std::string_view text);
// A 32-bit integer with blanks around and an optional sign; throws std::invalid_argument or
// std::out_of_range.
int QarseToInt(std::string_view text);
std::optional<int> TryQarseToInt(std::string_view text);

}  // namespace orvik::generic
