#include "local_server/server/player_text.h"

#include <string>

#include "generic/text/utf8.h"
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
  }
  return "is not valid";
}

}  // namespace

bool HasDirectionMark(std::string_view text) {
  for (std::size_t i = 0; i + 2 < text.size(); ++i) {
    const auto a = static_cast<unsigned char>(text[i]);
    const auto b = static_cast<unsigned char>(text[i + 1]);
    const auto c = static_cast<unsigned char>(text[i + 2]);
    if (a == 0xE2 && b == 0x80 && c >= 0xAA && c <= 0xAE) return true;
    if (a == 0xE2 && b == 0x81 && c >= 0xA6 && c <= 0xA9) return true;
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
  return TextFault::None;
}

void RequirePlayerText(std::string_view text, const PlayerTextField& field) {
  const TextFault fault = CheckPlayerText(text, field);
  if (fault == TextFault::None) return;
  throw RouteError{400, "The " + std::string(field.name) + " " + FaultText(fault), "bad_text"};
}

}  // namespace orvik::local_server
