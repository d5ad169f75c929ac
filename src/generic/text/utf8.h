// UTF-8 checking and repair: text from files and servers is made valid before it is used.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvik::generic::utf8 {

// The replacement character U+FFFD as UTF-8.
inline constexpr std::string_view Replacement = "\xEF\xBF\xBD";
// The byte-order mark U+FEFF as UTF-8.
inline constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsValid(std::string_view bytes);
// Appends `bytes` to `out` with every ill-formed sequence (overlong forms, surrogates, code points
// past U+10FFFF, stray or missing continuation bytes) replaced by U+FFFD, one for each maximal
// ill-formed part, as the Unicode standard recommends.
void AppendRepaired(std::string& out, std::string_view bytes);
std::string Repaired(std::string_view bytes);
// Appends one code point, which the caller knows to be a scalar value, in UTF-8.
void AppendCodePoint(std::string& out, char32_t c);
// The first `count` characters of `text` (code points, each lead byte with its continuation bytes),
// or the whole text when it has no more; never ends inside a character.
std::string_view FirstCodePoints(std::string_view text, std::size_t count);

// Whether the text holds a character that shows: anything but white space, control characters and
// what is drawn as nothing (Unicode's default-ignorable code points, among them the zero-width
// spaces and joiners, the Hangul fillers and the variation selectors, and the blank braille pattern).
// An ill-formed sequence shows, as the replacement character it is drawn as.
bool ShowsAnything(std::string_view text);
// Whether one character is drawn as nothing, by the same rule.
bool ShowsNothing(char32_t c);

}  // namespace orvik::generic::utf8
