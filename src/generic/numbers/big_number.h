#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "generic/numbers/quad.h"

namespace orvik::generic {

// The short text of an amount that the player sees: 999, 12,345, 100K, 1,234M, 1,2B (cut), and
// beyond the suffixes, or with scientific display on, 1.2E+15. One suffix stands for each factor of
// 1000. A negative amount shows a minus sign before the text of its magnitude.
class BigNumber {
 public:
  static constexpr int PlacesPerSymbol = 3;
  static constexpr char PlacesSeparator = ',';
  static constexpr int LastSymbol = 21;

  // The highest suffix index that may be used: 2 with scientific display on, INT32_MAX with it off.
  static int SymbolLimit;

  // The suffix of an index (0 to 21), empty beyond the table.
  static std::string_view Symbol(int index);

  static std::string ShortenToString(double value, bool scienceNotation = false, bool cut = false);
  static std::string ShortenToString(std::int64_t value, bool scienceNotation = false, bool cut = false);
  // Never scientific because of its argument; only the suffix limit can make it so.
  static std::string ShortenToString(std::int32_t value, bool scienceNotation = false, bool cut = false);
  static std::string ShortenToString(Quad value, bool scienceNotation = false);

  // The whole amount, rounded, its thousands grouped by the same separator: 12,500 and 1,234,568, for
  // the screens that show a score or a bar's points in full. Not finite is 0.
  static std::string Grouped(double value);

  // Splits a digit string into the digits shown and the suffix index.
  static void Format(std::string_view digits, std::string& formatted, int& symbolIndex, bool cut);
  // Puts the separator between groups of `space` characters counted from the right; 0 inserts
  // nothing and -1 puts it before every character.
  static std::string IntersperseFromRight(std::string_view text, int space, char separator);

  // Reads a short text back; the commas count as group separators, so "1,234K" is 1234000.
  static double Parse(std::string_view text);
  static float ToFloat(std::string_view text);
};

}  // namespace orvik::generic
