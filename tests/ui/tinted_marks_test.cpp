// A tick drawn as a label's text, in the label's colour, must come from a face that takes the colour:
// a colour emoji carries its own and ignores the label's, so a tick meant green drew grey.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "platform/text/font.h"
#include "ui/support/ui_fixture.h"

namespace orvik::ui {
namespace {

// The code point that `text` begins with; 0 for none or for ASCII.
char32_t FirstCodePoint(const std::string& text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return 0;
  const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (static_cast<int>(text.size()) < length) return 0;
  char32_t c = lead & (0xFF >> (length + 1));
  for (int i = 1; i < length; ++i) c = (c << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
  return c;
}

TEST(TintedMarksTest, EveryTickOfTheTemplatesDrawsInItsLabelsColour) {
  platform::FontLibrary library;
  auto fonts = platform::FontSet::Default(library);
  ASSERT_TRUE(fonts) << fonts.ErrorText();
  // A label whose whole text is a tick; one asked for in emoji presentation (U+FE0F) is an emoji.
  const std::regex label(R"(<Label\b[^>]*\btext="(\xE2\x9C[\x93\x94])\")");
  int checked = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(testing::ContentRoot())) {
    if (entry.path().extension() != ".xml") continue;
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    const std::string xml = text.str();
    for (std::sregex_iterator it(xml.begin(), xml.end(), label), end; it != end; ++it) {
      const char32_t mark = FirstCodePoint((*it)[1].str());
      if (mark == 0) continue;
      const platform::Font* face = nullptr;
      for (const platform::Font* font : fonts->regular)
        if (font->HasGlyph(mark)) {
          face = font;
          break;
        }
      ++checked;
      EXPECT_TRUE(face != nullptr && !face->IsColor())
          << entry.path().lexically_relative(testing::ContentRoot()).string() << ": \"" << (*it)[1].str()
          << "\" takes no colour";
    }
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace orvik::ui
