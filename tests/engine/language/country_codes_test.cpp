/*
 * Checks case-blind lookups between two-letter and three-letter country codes, and that the table
 * behind them has no repeats.
 */
#include "engine/language/country_codes.h"

#include <set>

#include <gtest/gtest.h>

namespace orvik::engine {
namespace {

TEST(CountryCodes, ConvertsBetweenTheTwoCodesInAnyCase) {
  EXPECT_EQ(Alpha2Code("deu"), "DE");
  EXPECT_EQ(Alpha3Code("AN"), "ANT");
  EXPECT_EQ(Alpha3Code("ss"), "SSD");
  EXPECT_EQ(Alpha3Code("CW"), std::nullopt);  // Curaçao is not listed
  // Three blanks have the right length but match no entry, so the result is empty as for unknown
  // text.
  EXPECT_EQ(Alpha2Code("   "), std::nullopt);
  EXPECT_EQ(Alpha2Code(""), std::nullopt);
  EXPECT_EQ(Alpha2Code("XYZ"), std::nullopt);
}

TEST(CountryCodes, HoldsEveryCountryOnceWithWellFormedCodes) {
  const auto& table = CountryCodes();
  EXPECT_EQ(table.size(), 247u);
  // Sets swallow duplicates, so a size equal to the table's proves each code unique.
  std::set<std::string> twos, threes;
  for (const auto& [code, country] : table) {
    EXPECT_EQ(country.Alpha2.size(), 2u) << code;
    EXPECT_EQ(country.Alpha3.size(), 3u) << code;
    twos.insert(country.Alpha2);
    threes.insert(country.Alpha3);
  }
  EXPECT_EQ(twos.size(), 247u);
  EXPECT_EQ(threes.size(), 247u);
}

}  // namespace
}  // namespace orvik::engine
