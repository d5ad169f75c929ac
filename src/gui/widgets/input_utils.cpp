/*
 * Character checks for input fields and the text helpers they need. The checks return the
 * character itself to accept it or EmptyChar to refuse it. Length counting and line cleaning first
 * decode UTF-8 into whole code points, so a character of several bytes is judged once.
 */
#include "gui/widgets/input_utils.h"

#include <algorithm>

#include "generic/text/utf8.h"

namespace orvik::gui::input_utils {
namespace {

// The text is repaired first, so every sequence is well formed.
std::u32string Decode(std::string_view text) {
  std::string valid = generic::utf8::Repaired(text);
  std::u32string out;
  for (std::size_t i = 0; i < valid.size();) {
    auto b = static_cast<unsigned char>(valid[i]);
    // The lead byte tells how many bytes follow. For E2 82 AC that is two: 2 becomes 0x82, then
    // 0x20AC. Unrepaired text could send the inner loop past the end.
    int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(valid[i + k]) & 0x3F);
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::string Encode(std::u32string_view chars) {
  std::string out;
  for (char32_t c : chars) generic::utf8::AppendCodePoint(out, c);
  return out;
}

}  // namespace
}  // namespace orvik::gui::input_utils

namespace orvik::gui::input_utils {

// Wider than its name: every code point above 0xFFFF counts, since UTF-16 writes it as a surrogate
// pair.
bool IsSurrogate(char32_t c) { return c > 0xFFFF || (c >= 0xD800 && c <= 0xDFFF); }

std::size_t Utf16Length(std::string_view text) {
  std::size_t length = 0;
  for (char32_t c : Decode(text)) length += c > 0xFFFF ? 2 : 1;
  return length;
}

// Both ends of a range are included, and an empty list refuses everything.
char32_t Validate(char32_t toValidate, std::span<const generic::Range> validSymbols) {
  for (const generic::Range& range : validSymbols) {
    if (static_cast<std::int64_t>(toValidate) >= range.Lower &&
        static_cast<std::int64_t>(toValidate) <= range.Upper) {
      return toValidate;
    }
  }
  return EmptyChar;
}

char32_t ValidateName(char32_t addedChar) {
  switch (addedChar) {
    case U'\t':
    case U'\n':
    case U'\v':
    case U'\r':
    case U'/':
    case U'\\':
      return EmptyChar;
    default:
      return addedChar;
  }
}

char32_t UsrMessageValidation(std::string_view text, char32_t addedChar, const GlyphCheck& font) {
  // The existing text is measured in UTF-16 units, so an emoji above 0xFFFF uses up two.
  if (static_cast<int>(Utf16Length(text)) + 1 > MaxUsrMsgSymbolCount) return EmptyChar;
  if (addedChar == U'<' || addedChar == U'>') return EmptyChar;
  // Without a font check this test is skipped.
  if (font && !font(addedChar)) return EmptyChar;
  return addedChar;
}

char32_t ValidateDigit(std::string_view, std::size_t, char32_t addedChar) {
  return Validate(addedChar, ArabDigits);
}

std::string NormalizeLine(const std::string* text) {
  if (text == nullptr) return {};
  std::u32string chars = Decode(*text);
  std::erase_if(chars,
                [](char32_t c) { return std::ranges::find(BadCharacters, c) != std::end(BadCharacters); });
  // After decoding, such a character is a single element, so it goes as a whole and leaves no
  // stray half.
  std::erase_if(chars, IsSurrogate);
  return Encode(chars);
}

}  // namespace orvik::gui::input_utils
