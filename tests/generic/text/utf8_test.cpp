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
