/*
 * Checks, repairs, encodes and cuts UTF-8. One routine measures the sequence at a position, with a
 * negative length for ill-formed bytes; validation, repair and the visibility test step through
 * the text by that length. Decoding relies on it having accepted the sequence first. Encoding and
 * cutting by count do not validate their input.
 */
#include "generic/text/utf8.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace orvik::generic::utf8 {
namespace {

// The length of the well-formed sequence at `i`, or the length of its maximal ill-formed prefix
// (at least 1) negated.
int SequenceAt(std::string_view bytes, size_t i) {
  const auto lead = static_cast<uint8_t>(bytes[i]);
  if (lead < 0x80) return 1;
  int length = 0;
  // The range allowed for the second byte; some lead bytes narrow it below, while later bytes take
  // the full continuation range.
  uint8_t low = 0x80;
  uint8_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    // A smaller second byte would encode a value below U+10000, which fits in three bytes.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    // A stray continuation byte, 0xC0, 0xC1, or anything above 0xF4 cannot start a sequence.
    return -1;
  }
  for (int k = 1; k < length; ++k) {
    if (i + static_cast<size_t>(k) >= bytes.size()) return -k;
    const auto next = static_cast<uint8_t>(bytes[i + static_cast<size_t>(k)]);
    const uint8_t lo = k == 1 ? low : 0x80;
    const uint8_t hi = k == 1 ? high : 0xBF;
    // The offending byte is left out of the length, so it is examined again as a possible start:
    // E2 82 41 gives -2, and 41 survives.
    if (next < lo || next > hi) return -k;
  }
  return length;
}

// The characters that show nothing, as first and last code point: Unicode's White_Space and
// Default_Ignorable_Code_Point properties, the controls, and the blank braille pattern U+2800.
constexpr std::pair<char32_t, char32_t> kShowNothing[] = {
    {0x0000, 0x0020},   {0x007F, 0x00A0},   {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C},
    {0x115F, 0x1160},   {0x1680, 0x1680},   {0x17B4, 0x17B5}, {0x180B, 0x180F}, {0x2000, 0x200F},
    {0x2028, 0x202F},   {0x205F, 0x206F},   {0x2800, 0x2800}, {0x3000, 0x3000}, {0x3164, 0x3164},
    {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

char32_t CodePointAt(std::string_view bytes, size_t i, int length) {
  const auto lead = static_cast<uint8_t>(bytes[i]);
  if (length == 1) return lead;
  // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for lengths 2, 3 and
  // 4. E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
  char32_t c = lead & (0x7F >> length);
  for (int k = 1; k < length; ++k)
    c = (c << 6) | (static_cast<uint8_t>(bytes[i + static_cast<size_t>(k)]) & 0x3F);
  return c;
}

}  // namespace

bool ShowsNothing(char32_t c) {
  return std::ranges::any_of(kShowNothing,
                             [c](const auto& range) { return c >= range.first && c <= range.second; });
}

bool ShowsAnything(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const int length = SequenceAt(text, i);
    // Ill-formed bytes count as visible; their negative length could not be used to step on
    // either.
    if (length < 0) return true;
    if (!ShowsNothing(CodePointAt(text, i, length))) return true;
    i += static_cast<size_t>(length);
  }
  return false;
}

bool IsValid(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    int length = SequenceAt(bytes, i);
    if (length < 0) return false;
    i += static_cast<size_t>(length);
  }
  return true;
}

// Each maximal ill-formed prefix becomes one Replacement: "a", E2 82, "b" gives "a", Replacement,
// "b". `bytes` must not be a view into `out`, whose buffer may move while growing.
void AppendRepaired(std::string& out, std::string_view bytes) {
  size_t runStart = 0;
  size_t i = 0;
  while (i < bytes.size()) {
    // ASCII runs are the common case in tables and are copied in one piece.
    if (static_cast<uint8_t>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    int length = SequenceAt(bytes, i);
    if (length > 0) {
      i += static_cast<size_t>(length);
      continue;
    }
    // Well-formed bytes since runStart are copied only now, in one piece.
    out.append(bytes.substr(runStart, i - runStart));
    out.append(Replacement);
    i += static_cast<size_t>(-length);
    runStart = i;
  }
  // Writes the tail, which is the entire text when nothing was ill-formed.
  out.append(bytes.substr(runStart));
}

std::string Repaired(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  AppendRepaired(out, bytes);
  return out;
}

// The caller must pass a valid code point, as surrogates and values past U+10FFFF are not
// rejected. U+20AC takes the three-byte branch and gives E2 82 AC.
void AppendCodePoint(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string_view FirstCodePoints(std::string_view text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t seen = 0; end < text.size(); ++end) {
    // Tested before the count, so the last counted character keeps its continuation bytes: C3 A9
    // 61 with count 1 ends at index 2, not 1.
    if ((static_cast<uint8_t>(text[end]) & 0xC0) == 0x80) continue;
    if (seen == count) break;
    ++seen;
  }
  return text.substr(0, end);
}

}  // namespace orvik::generic::utf8
