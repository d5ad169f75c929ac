#include "generic/text/utf8.h"

#include <gtest/gtest.h>

#include <tuple>

namespace orvik::generic {
namespace {

TEST(Utf8, RepairReplacesEachMaximalIllFormedPart) {
  const std::string r(utf8::Replacement);
  struct Case {
    std::string_view bytes;
    std::string repaired;
  };
  for (const Case& c : {
           Case{"plain", "plain"},
           Case{"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
           Case{"\xC0\xAF", r + r},                  // overlong
           Case{"\xED\xA0\x80", r + r + r},          // a surrogate
           Case{"\xF4\x90\x80\x80", r + r + r + r},  // past U+10FFFF
           Case{"\xE2\x82", r},                      // truncated at the end
           Case{"\xE2\x82x", r + "x"},
           Case{"\x80\xBF", r + r},
       }) {
    EXPECT_EQ(utf8::Repaired(c.bytes), c.repaired);
    EXPECT_EQ(utf8::IsValid(c.bytes), c.repaired == c.bytes);
  }
}

}  // namespace
}  // namespace orvik::generic

TEST(Utf8AppendCodePoint, WritesEachLengthAtItsBoundaries) {
  const std::pair<char32_t, std::string_view> cases[] = {{U'\x7F', "\x7F"},
                                                         {U'\x80', "\xC2\x80"},
                                                         {U'\x7FF', "\xDF\xBF"},
                                                         {U'\x800', "\xE0\xA0\x80"},
                                                         {U'\xFFFF', "\xEF\xBF\xBF"},
                                                         {U'\x10000', "\xF0\x90\x80\x80"},
                                                         {U'\x10FFFF', "\xF4\x8F\xBF\xBF"}};
  for (auto [code, bytes] : cases) {
    std::string out;
    orvik::generic::utf8::AppendCodePoint(out, code);
    EXPECT_EQ(out, bytes) << static_cast<std::uint32_t>(code);
    EXPECT_TRUE(orvik::generic::utf8::IsValid(out));
  }
}

TEST(Utf8FirstCodePoints, KeepsWholeCharactersUpToTheCount) {
  const std::tuple<std::string_view, std::size_t, std::string_view> cases[] = {
      {"Rook", 2, "Ro"},
      {"Rook", 9, "Rook"},
      {"", 3, ""},
      {"Zo\xC3\xAB!", 3, "Zo\xC3\xAB"},
      {"\xE2\x98\x85\xE2\x98\x85", 1, "\xE2\x98\x85"},
      {"\xF0\x9F\x98\x80x", 0, ""}};
  for (auto [text, count, prefix] : cases)
    EXPECT_EQ(orvik::generic::utf8::FirstCodePoints(text, count), prefix) << text << " " << count;
}

// A name of spaces, zero-width characters or fillers shows nothing; a name in any script, an emoji
// joined by a zero-width joiner or a letter with its combining accent shows.
TEST(Utf8ShowsAnything, OnlyTextThatDrawsSomethingShows) {
  const std::pair<std::string_view, bool> cases[] = {
      {"", false},
      {"   ", false},
      {"\t\n", false},
      {"\xE2\x80\x8B", false},                          // zero-width space
      {"\xE2\x80\x8B\xE2\x80\x8D\xE2\x81\xA0", false},  // zero-width space, joiner, word joiner
      {"\xEF\xBB\xBF", false},                          // zero-width no-break space
      {"\xC2\xA0\xE3\x80\x80", false},                  // no-break and ideographic spaces
      {"\xE3\x85\xA4\xE3\x85\xA4", false},              // Hangul fillers
      {"\xE2\xA0\x80", false},                          // blank braille pattern
      {"\xC2\xAD\xCD\x8F", false},                      // soft hyphen, grapheme joiner
      {"\xF3\xA0\x81\x81", false},                      // a tag character
      {"Orla", true},
      {" \xE2\x80\x8BX", true},
      {"\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1", true},                                  // Greek
      {"\xD0\xB3\xD1\x80\xD0\xBE\xD0\xB7\xD0\xB0", true},                                  // Cyrillic
      {"\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", true},                                  // Arabic
      {"\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87", true},  // Devanagari
      {"\xED\x95\x9C\xEA\xB8\x80", true},                                                  // Hangul
      {"\xE5\x90\x8D\xE5\x89\x8D", true},                                                  // CJK
      {"\xE0\xB9\x84\xE0\xB8\x97\xE0\xB8\xA2", true},                                      // Thai
      {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9", true},  // an emoji joined by a joiner
      {"e\xCC\x81", true},
      {"\xFF", true},  // drawn as the replacement character
  };
  for (auto [text, shows] : cases) EXPECT_EQ(orvik::generic::utf8::ShowsAnything(text), shows) << text;
}
