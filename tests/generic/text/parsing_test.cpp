/*
 * Checks the conversion of text to numbers, lists, dates and enumerations, and the splitters that
 * cut text into tokens. Conversions come in two styles: those in parse throw, those in try_parse
 * return a result that tests false. For numbers the throwing style separates malformed text, a
 * FormatError, from a well-formed number that does not fit, a std::overflow_error. Loops over bad
 * inputs print the text that failed.
 */
#include "generic/text/parsing.h"

#include <cmath>

#include <gtest/gtest.h>

#include "generic/debug/errors.h"

namespace orvik::generic {
namespace {

TEST(Parse, Integers) {
  EXPECT_EQ(parse::ToInt(" +7 "), 7);
  // The magnitude 2147483648 is one more than an int32_t can hold as a positive number, so the
  // range check has to take the sign into account.
  EXPECT_EQ(parse::ToInt("-2147483648"), INT32_MIN);
  EXPECT_EQ(parse::ToUInt("-0"), 0u);
  EXPECT_EQ(parse::ToLong("9223372036854775807"), INT64_MAX);
  EXPECT_EQ(parse::ToULong("18446744073709551615"), UINT64_MAX);
  EXPECT_EQ(parse::ToByte("255"), 255);
  for (const char* text : {"7.0", "", " ", "+", "1 2", "0x10", "1e3", "--1", "٣"}) {
    EXPECT_THROW(parse::ToInt(text), FormatError) << text;
  }
  EXPECT_THROW(parse::ToByte("256"), std::overflow_error);
  EXPECT_THROW(parse::ToInt("2147483648"), std::overflow_error);
  // A minus sign is valid syntax even for unsigned targets: "-0" gives 0 and "-1" is out of range,
  // not malformed.
  EXPECT_THROW(parse::ToUInt("-1"), std::overflow_error);
  EXPECT_THROW(parse::ToULong("99999999999999999999999"), std::overflow_error);
  EXPECT_TRUE(parse::ToBoolFromInt("1"));
  // Unlike the C++ conversion from int to bool, a nonzero value other than 1 gives false.
  EXPECT_FALSE(parse::ToBoolFromInt("2"));
  EXPECT_FALSE(parse::ToBoolFromInt("0"));
  EXPECT_THROW(parse::ToBoolFromInt("true"), FormatError);
}

TEST(Parse, DecimalsTakeEitherSeparator) {
  EXPECT_FLOAT_EQ(parse::ToFloat("0,25"), 0.25f);
  EXPECT_EQ(parse::ToDouble(" -1.5e3 "), -1500);
  // The comma is a decimal separator and not a grouping mark, so this is one, not one thousand.
  EXPECT_EQ(parse::ToDouble("1,000"), 1.0);
  EXPECT_EQ(parse::ToDouble(".5"), 0.5);
  EXPECT_EQ(parse::ToDouble("-,5"), -0.5);
  EXPECT_EQ(parse::ToDouble("5."), 5.0);
  EXPECT_EQ(parse::ToDouble("+2E-2"), 0.02);
  EXPECT_EQ(parse::ToDouble("0.1"), 0.1);
  // A value too small to represent becomes zero without an error, while one too large throws.
  // 1e-50 would fit a double but not a float.
  EXPECT_EQ(parse::ToDouble("1e-400"), 0.0);
  EXPECT_EQ(parse::ToFloat("1e-50"), 0.0f);
  // A second separator of either kind is refused, which rules out grouped thousands such as
  // "1,000.5". NaN and hexadecimal forms, which strtod would take, are refused too.
  for (const char* text :
       {"1 000", "1.000,5", "1,000.5", "", ".", "e5", "1e", "1.5x", "NaN", "0x1p3", "1..2"}) {
    EXPECT_THROW(parse::ToDouble(text), FormatError) << text;
    EXPECT_FALSE(try_parse::ToDouble(text)) << text;
  }
  EXPECT_THROW(parse::ToDouble("1e400"), std::overflow_error);
  EXPECT_THROW(parse::ToFloat("1e39"), std::overflow_error);
  // The largest float is about 3.4e38, so the limit is that of the target type, although a double
  // holds this value easily.
  EXPECT_FALSE(try_parse::ToFloat("3.5e38"));
  EXPECT_EQ(try_parse::ToFloat("2,5"), 2.5f);
}

TEST(Parse, Lists) {
  EXPECT_TRUE(parse::ToIntList("").empty());
  // The list form in parse drops pieces that are not numbers, as with the "x" below. The one in
  // try_parse is strict, and a single bad piece fails the whole list.
  EXPECT_TRUE(parse::ToIntList("a b").empty());
  EXPECT_EQ(parse::ToIntList("4,,5"), (std::vector<int32_t>{4, 5}));
  EXPECT_EQ(parse::ToIntList("1, 2,,x 3"), (std::vector<int32_t>{1, 2, 3}));

  EXPECT_EQ(try_parse::ToIntList("1, 2", ','), (std::vector<int32_t>{1, 2}));
  // Blank text is a success holding an empty list, which differs from the failures that follow.
  EXPECT_EQ(try_parse::ToIntList("   ", ','), std::vector<int32_t>{});
  EXPECT_FALSE(try_parse::ToIntList("1,", ','));
  EXPECT_FALSE(try_parse::ToIntList("1,,2", ','));
  EXPECT_FALSE(try_parse::ToIntList("1,a", ','));

  using Pairs = std::vector<std::pair<int32_t, int32_t>>;
  EXPECT_EQ(try_parse::ToWeightsList("1:10, 2:20", ',', ':'), (Pairs{{1, 10}, {2, 20}}));
  EXPECT_FALSE(try_parse::ToWeightsList("1:10:5", ',', ':'));
  EXPECT_FALSE(try_parse::ToWeightsList("1", ',', ':'));
  EXPECT_FALSE(try_parse::ToWeightsList("1:x", ',', ':'));

  auto pieces =
      parse::ToEnumerable<int32_t>(';', [](std::string_view p) { return parse::ToInt(p); }, "1; 2;3");
  EXPECT_EQ(pieces, (std::vector<int32_t>{1, 2, 3}));
  // The converter decides what a bad piece means: the piece between the two semicolons is empty,
  // and the FormatError from ToInt reaches the caller.
  EXPECT_THROW(parse::ToEnumerable<int32_t>(
                   ';', [](std::string_view p) { return parse::ToInt(p); }, "1;;3"),
               FormatError);
}

TEST(Parse, DateTimes) {
  EXPECT_EQ(parse::ToDateTime("2024-05-03 10:00"), DateTime(2024, 5, 3, 10));
  EXPECT_THROW(parse::ToDateTime("later"), FormatError);
  EXPECT_FALSE(try_parse::ToDateTime("later"));
}

TEST(SpanSplit, TokensAreViews) {
  auto all = [](SpanSplitter splitter) {
    std::vector<std::string> tokens;
    // Tokens are views into the split text, so each is copied into a string of its own before it
    // is collected.
    for (std::string_view token : splitter) tokens.emplace_back(token);
    return tokens;
  };
  using Tokens = std::vector<std::string>;
  EXPECT_EQ(all(Split("a,b,,c", ',')), (Tokens{"a", "b", "", "c"}));
  // Unless empty tokens are skipped, n separators give n + 1 tokens: two commas make three.
  EXPECT_EQ(all(Split(",a,", ',')), (Tokens{"", "a", ""}));
  EXPECT_EQ(all(Split("", ',')), (Tokens{""}));
  EXPECT_EQ(all(Split(",", ',')), (Tokens{"", ""}));
  EXPECT_EQ(all(Split(",a;;b,", ",;", true)), (Tokens{"a", "b"}));
  EXPECT_EQ(all(Split(",a;;b,", ",;", false)), (Tokens{"", "a", "", "b", ""}));
  EXPECT_EQ(all(Split("a,b", "", false)), (Tokens{"a,b"}));
  EXPECT_EQ(all(Split("", "", true)), Tokens{});
  EXPECT_EQ(all(Split(",,", ",", true)), Tokens{});

  std::vector<std::pair<int32_t, int32_t>> pairs{{9, 9}};
  SplitIndices("ab  cd", {' '}, pairs);
  SplitIndices("  ", {' '}, pairs);
  // Ranges are appended after {9, 9}, each as a start and an end one past the last character: "cd"
  // sits at 4 and 5, giving {4, 6}. Runs of spaces add no empty ranges.
  EXPECT_EQ(pairs, (std::vector<std::pair<int32_t, int32_t>>{{9, 9}, {0, 2}, {4, 6}}));
}

}  // namespace
}  // namespace orvik::generic

namespace orvik::generic {
namespace {

ORVIK_ENUM(Element, int32_t, Fire = 1, Water = 2, Earth = 4)

TEST(Parse, Enumerations) {
  EXPECT_EQ(parse::ToEnum<Element>(" wAtEr "), Element::Water);
  // Names separated by commas combine as bits: 1 | 4 = 5, a value with no name of its own. Plain
  // numbers also pass without a matching name, as 12 does.
  EXPECT_EQ(parse::ToEnum<Element>("fire,earth"), static_cast<Element>(5));
  EXPECT_EQ(parse::ToEnum<Element>("12"), static_cast<Element>(12));
  EXPECT_THROW(parse::ToEnum<Element>("air"), EnumParseError);
  EXPECT_THROW(parse::ToEnum<Element>(""), EnumParseError);
  EXPECT_EQ(parse::ToEnumFromInt<Element>("7"), static_cast<Element>(7));
}

}  // namespace
}  // namespace orvik::generic
