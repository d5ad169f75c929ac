// Markup from players and servers (chat, mail, names) is parsed and set without crashing, whatever it holds.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/text/rich_text.h"
#include "platform/text/text_layout.h"

namespace {

// Parses the input as markup and checks that its runs are in order and inside the plain text, then
// lays the same markup out and checks the position of each glyph. The shaper is built on the first
// call and kept for later ones; without default fonts it is null and the layout half is skipped.
orvik::platform::TextShaper* Shaper() {
  static orvik::platform::FontLibrary library;
  static std::unique_ptr<orvik::platform::TextShaper> shaper = [] {
    auto fonts = orvik::platform::FontSet::Default(library);
    return fonts ? std::make_unique<orvik::platform::TextShaper>(std::move(*fonts)) : nullptr;
  }();
  return shaper.get();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view markup(reinterpret_cast<const char*>(data), size);
  orvik::platform::RichText text = orvik::platform::RichText::Parse(markup);
  uint32_t previous = 0;
  for (const auto& run : text.runs) {
    // Runs may touch or be empty, but not overlap or go backwards.
    if (run.begin < previous || run.end < run.begin || run.end > text.plain.size()) __builtin_trap();
    previous = run.end;
  }
  if (auto* shaper = Shaper()) {
    orvik::platform::TextStyle style;
    style.size = 16;
    // The input's length picks the layout: 4 bytes shrink to fit a width of 90, 6 bytes do so with
    // a width of 0.
    style.shrinkToFit = size % 2 == 0;
    orvik::platform::TextLayout layout = shaper->Layout(markup, style, {size % 3 == 0 ? 0.0f : 90.0f, 40});
    for (const auto& glyph : layout.Glyphs()) {
      if (glyph.byte > text.plain.size()) __builtin_trap();
    }
  }
  return 0;
}
