#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "generic/collections/ranges.h"

namespace orvik::gui {

// Whether a font (with its fallbacks) can draw a character; empty means any character will do.
using GlyphCheck = std::function<bool(char32_t)>;

// The rules for what a player may type and send: per-character validators, which give the character
// to insert or EmptyChar to refuse it, and the clean-up of a line before it goes to the server.
// Lengths are counted in UTF-16 units, as the server counts them.
namespace input_utils {
inline constexpr int MaxUsrMsgSymbolCount = 1500;
inline constexpr char32_t EmptyChar = 0;
inline constexpr char32_t BadCharacters[] = {U'\t', U'\n', U'\r', U'\v', U'<', U'>', U'\\', U'/'};
inline const generic::Range EngAlphabet[] = {{65, 90}, {97, 122}};
inline const generic::Range ArabDigits[] = {{48, 57}};

// Characters outside the basic plane (most emoji) are written in UTF-16 as a pair of surrogates.
bool IsSurrogate(char32_t c);
std::size_t Utf16Length(std::string_view text);

char32_t Validate(char32_t toValidate, std::span<const generic::Range> validSymbols);
char32_t ValidateName(char32_t addedChar);
char32_t UsrMessageValidation(std::string_view text, char32_t addedChar, const GlyphCheck& font = {});
char32_t ValidateDigit(std::string_view text, std::size_t index, char32_t addedChar);
// Drops the bad characters and, when any remain, every character outside the basic plane.
std::string NormalizeLine(const std::string* text);
inline std::string NormalizeLine(std::string_view text) {
  std::string copy(text);
  return NormalizeLine(&copy);
}
}  // namespace input_utils

}  // namespace orvik::gui
