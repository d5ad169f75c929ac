/*
 * Checks text helpers for digit grouping, case styles, counting, removal and joining, along with
 * an interned string identifier. The helpers are tested as plain calls on literals. Identifiers
 * share one registry, so their test compares its size before and after a call and not with a fixed
 * number.
 */
#include "generic/text/string_extensions.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "generic/text/string_id.h"

namespace orvik::generic::testing_text {

ORVIK_ENUM(Colour, std::uint8_t, Red = 1, Blue = 2)

TEST(StringExtensions, DelimitAsNum) {
  EXPECT_EQ(DelimitAsNum("123", " "), "123");
  EXPECT_EQ(DelimitAsNum("1234", " "), "1 234");
  // Groups are counted from the right, and a full first group gets no delimiter in front.
  EXPECT_EQ(DelimitAsNum("123456", " "), "123 456");
  EXPECT_EQ(DelimitAsNum("1234567", ","), "1,234,567");
  // The sign is not a digit.
  EXPECT_EQ(DelimitAsNum("-123", ","), "-123");
  EXPECT_EQ(DelimitAsNum("-123456", ","), "-123,456");
}

TEST(StringExtensions, CaseStyles) {
  EXPECT_EQ(Camelize("fire_damage"), "FireDamage");
  EXPECT_EQ(Camelize("hp"), "Hp");
  EXPECT_EQ(Camelize(""), "");
  // An empty part between, before or after underscores has no first letter to raise, and throws.
  EXPECT_THROW(Camelize("a__b"), std::out_of_range);
  EXPECT_THROW(Camelize("_a"), std::out_of_range);
  EXPECT_THROW(Camelize("a_"), std::out_of_range);
  EXPECT_EQ(Underscore("FireDamage"), "fire_damage");
  // Each capital starts a new word, so an acronym is split into letters.
  EXPECT_EQ(Underscore("HPBar"), "h_p_bar");
  EXPECT_EQ(Dasherize("a_b_c"), "a-b-c");
  EXPECT_TRUE(ContainsIgnoreCase("Golden Axe", "AXE"));
  EXPECT_FALSE(ContainsIgnoreCase("Gold", "golden"));
  EXPECT_EQ(TrimStart("prefix_name", "prefix_"), "name");
  EXPECT_EQ(TrimEnd("name.csv", ".txt"), "name.csv");
}

TEST(StringExtensions, WordsAndLines) {
  EXPECT_EQ(WordCount("  two   words  "), 2);
  EXPECT_EQ(WordCount(" \t "), 0);
  EXPECT_EQ(LinesCount("a\nb"), 2);
  // A carriage return alone does not end a line, while a vertical tab does.
  EXPECT_EQ(LinesCount("a\rb"), 1);
  EXPECT_EQ(LinesCount("a\vb"), 2);
  EXPECT_EQ(LinesCount(""), 0);
  // The break after the last kept line is dropped whole, including its carriage return; the inner
  // break stays as it was.
  EXPECT_EQ(CutLines("a\r\nb\r\nc", 2), "a\r\nb");
  EXPECT_EQ(CutLines("a\nb", 2), "a\nb");
  EXPECT_EQ(CutLines("a\nb\nc", 1), "a");
}

TEST(StringExtensions, RemovalsAndEmoji) {
  EXPECT_EQ(RemoveStrings("a-b--c", {"--", "-"}), "abc");
  EXPECT_EQ(RemoveCharacters("a,b;c", ",;"), "abc");
  // The four-byte character, which UTF-16 would write as a surrogate pair, and the encoded lone
  // surrogate both go; the two-byte letter stays. The two spaces are those that stood on either
  // side of the emoji.
  EXPECT_EQ(RemoveSurrogatePairs("hi \xF0\x9F\x98\x80 \xC3\xA9\xED\xA0\x80!"), "hi  \xC3\xA9!");
}

TEST(StringExtensions, Aggregate) {
  std::vector<std::optional<std::string>> items{"A", std::nullopt, "B"};
  EXPECT_EQ(Aggregate(items, ", ", "-"), "A, -, B");
  EXPECT_EQ(Aggregate(items, ", "), "A, B");
  std::vector<std::string> empty;
  EXPECT_EQ(Aggregate(empty, ","), "");
  // A value without a name prints as its number. The underlying type is a byte, so streaming it
  // directly would write a tab character.
  EXPECT_EQ(Aggregate(std::vector<Colour>{Colour::Red, static_cast<Colour>(9)}, "|"), "Red|9");
  // An empty first item writes nothing, so no delimiter follows it.
  EXPECT_EQ(Aggregate(std::vector<std::string>{"", "x"}, ","), "x");
  EXPECT_EQ(Aggregate(std::vector<double>{1.5, 2}, ";"), "1.5;2");
}

TEST(StringID, InternsCaseInsensitively) {
  StringID first("Gold");
  StringID second(" gold");
  EXPECT_EQ(first, second);
  // The first spelling registered is kept, and later ones that differ in case or outer spaces
  // resolve to it. Another test interning "GOLD" earlier in the same process would change this
  // result.
  EXPECT_EQ(second.ToString(), "Gold");
  EXPECT_EQ(second.ToLowcaseString(), "gold");
  EXPECT_EQ(StringID(""), StringID::Empty());
  EXPECT_EQ(StringID("  "), StringID::Empty());
  EXPECT_TRUE(StringID::Empty().IsEmpty());
  EXPECT_FALSE(first == StringID("Silver"));
  // By character code 'B' (66) comes before 'a' (97), so -1 shows that the order ignores case too.
  EXPECT_EQ(StringID("apple").CompareTo(StringID("Banana")), -1);
  std::size_t before = StringID::RegistrySize();
  StringID again("GOLD");
  EXPECT_EQ(StringID::RegistrySize(), before);
  // A default-constructed identifier is not the same as Empty(): asking for its text throws.
  StringID never;
  EXPECT_THROW((void)never.ToString(), std::logic_error);
}

}  // namespace orvik::generic::testing_text
