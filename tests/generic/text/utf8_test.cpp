#include "generic/text/utf8.h"

#include <gtest/gtest.h>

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
