#include "local_server/server/player_text.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

#include <string>
#include <vector>

#include "generic/text/utf8.h"
#include "local_server/server/name_folding.h"
#include "local_server/server/route_table.h"

namespace orvik::local_server {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

const char* FaultText(TextFault fault) {
  switch (fault) {
    case TextFault::None:
      return "fits";
    case TextFault::NotUtf8:
      return "is not UTF-8 text";
    case TextFault::ControlCharacter:
      return "holds a control character";
    case TextFault::TooShort:
      return "is too short";
    case TextFault::TooLong:
      return "is too long";
    case TextFault::TooManyLines:
      return "has too many lines";
    case TextFault::DirectionMark:
      return "turns the text's direction";
    case TextFault::ShowsNothing:
      return "shows no character";
    case TextFault::HiddenCharacter:
      return "holds a character that shows nothing";
  }
  return "is not valid";
}

}  // namespace

namespace {

// The marks that set the direction of the text around them: the plain ones (left-to-right,
// right-to-left, Arabic letter) and every embedding, override and isolate.
bool IsDirectionMark(char32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

std::vector<char32_t> CodePoints(std::string_view text) {
  std::vector<char32_t> points;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  for (std::int32_t at = 0; at < length;) {
    UChar32 c = 0;
    U8_NEXT(bytes, at, length, c);
    points.push_back(c < 0 ? 0xFFFD : static_cast<char32_t>(c));
  }
  return points;
}

bool IsPictograph(char32_t c) {
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_EXTENDED_PICTOGRAPHIC);
}

// What may end the emoji before a joiner: the pictograph itself, its emoji form or its skin tone.
bool EndsAnEmoji(char32_t c) { return IsPictograph(c) || c == 0xFE0F || (c >= 0x1F3FB && c <= 0x1F3FF); }

// The scripts whose letters take a joiner or a non-joiner between them to choose a letter's form.
bool JoinsLetters(char32_t before, char32_t after) {
  UErrorCode status = U_ZERO_ERROR;
  const UScriptCode script = uscript_getScript(static_cast<UChar32>(before), &status);
  if (U_FAILURE(status) || uscript_getScript(static_cast<UChar32>(after), &status) != script ||
      U_FAILURE(status))
    return false;
  switch (script) {
    case USCRIPT_ARABIC:
    case USCRIPT_SYRIAC:
    case USCRIPT_MONGOLIAN:
    case USCRIPT_NKO:
    case USCRIPT_DEVANAGARI:
    case USCRIPT_BENGALI:
    case USCRIPT_GURMUKHI:
    case USCRIPT_GUJARATI:
    case USCRIPT_ORIYA:
    case USCRIPT_TAMIL:
    case USCRIPT_TELUGU:
    case USCRIPT_KANNADA:
    case USCRIPT_MALAYALAM:
    case USCRIPT_SINHALA:
      return true;
    default:
      return false;
  }
}

bool IsHangulJamo(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0xA960 && c <= 0xA97F) || (c >= 0xD7B0 && c <= 0xD7FF);
}

bool IsTag(char32_t c) { return c >= 0xE0020 && c <= 0xE007F; }

// Whether the character at `i`, one that shows nothing of its own, does a visible character's work
// where it stands: a joiner between emoji or between letters whose form it chooses, a variation
// selector after what it selects, a flag's tags after the flag, a Hangul filler inside jamo.
bool WorksWhereItStands(const std::vector<char32_t>& points, std::size_t i) {
  const char32_t c = points[i];
  const char32_t before = i > 0 ? points[i - 1] : 0;
  const char32_t after = i + 1 < points.size() ? points[i + 1] : 0;
  if (i == 0) return false;
  if (c == 0x200D) return (EndsAnEmoji(before) && IsPictograph(after)) || JoinsLetters(before, after);
  if (c == 0x200C) return JoinsLetters(before, after);
  if ((c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) || (c >= 0x180B && c <= 0x180D) ||
      c == 0x180F)
    return !u_hasBinaryProperty(static_cast<UChar32>(before), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) &&
           !u_isUWhiteSpace(static_cast<UChar32>(before));
  if (IsTag(c)) return before == 0x1F3F4 || IsTag(before);
  if (c == 0x115F || c == 0x1160) return IsHangulJamo(before) || IsHangulJamo(after);
  return false;
}

}  // namespace

bool HasDirectionMark(std::string_view text) {
  for (char32_t c : CodePoints(text))
    if (IsDirectionMark(c)) return true;
  return false;
}

bool HasHiddenCharacter(std::string_view text) {
  const std::vector<char32_t> points = CodePoints(text);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const auto c = static_cast<UChar32>(points[i]);
    if (u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) && !IsDirectionMark(points[i]) &&
        !WorksWhereItStands(points, i))
      return true;
  }
  return false;
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += !IsContinuation(static_cast<unsigned char>(c));
  return count;
}

TextFault CheckPlayerText(std::string_view text, const PlayerTextField& field) {
  if (!generic::utf8::IsValid(text)) return TextFault::NotUtf8;
  std::size_t characters = 0;
  std::size_t lines = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (IsContinuation(byte)) continue;
    ++characters;
    if (byte == '\n' && field.maxLines > 1) {
      ++lines;
      continue;
    }
    // C0 and DEL are single bytes; the C1 controls U+0080 to U+009F are C2 80 to C2 9F.
    if (byte < 0x20 || byte == 0x7F) return TextFault::ControlCharacter;
    if (byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) return TextFault::ControlCharacter;
    // The line and paragraph separators U+2028 and U+2029 (E2 80 A8, E2 80 A9) break a line as a line
    // feed does elsewhere, and the game draws them as a blank: a line feed alone separates lines.
    if (!field.isDocument && byte == 0xE2 && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
        (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9))
      return TextFault::ControlCharacter;
  }
  if (characters > field.maxCharacters) return TextFault::TooLong;
  if (characters < field.minCharacters) return TextFault::TooShort;
  if (lines > field.maxLines) return TextFault::TooManyLines;
  if (field.isName && HasDirectionMark(text)) return TextFault::DirectionMark;
  // Nobody could read, find or tell apart a name that shows nothing, whatever its script.
  if (field.isName && field.minCharacters > 0 && !generic::utf8::ShowsAnything(text))
    return TextFault::ShowsNothing;
  // Nor two names that differ by what nobody sees inside them (at their ends it is trimmed away).
  if (field.isName && HasHiddenCharacter(TrimmedName(text))) return TextFault::HiddenCharacter;
  return TextFault::None;
}

void RequirePlayerText(std::string_view text, const PlayerTextField& field) {
  const TextFault fault = CheckPlayerText(text, field);
  if (fault == TextFault::None) return;
  throw RouteError{400, "The " + std::string(field.name) + " " + FaultText(fault), "bad_text"};
}

}  // namespace orvik::local_server
