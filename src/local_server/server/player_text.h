// The one rule for every text that a player writes and the server keeps for other players to see:
// valid UTF-8, no control character (C0, DEL, C1, the line and paragraph separators; a line feed only
// in a field of several lines), in a
// name no mark that sets the text's direction and no character that shows nothing where it stands
// (a joiner is kept between emoji and between the letters it joins), a name that must be given showing
// at least one character, and at most its field's characters. Markup is kept as
// written: the game shows other players' text literally, so a name never styles the line it stands in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace orvik::local_server {

// A field that players write, with its bounds in characters (code points, never bytes).
struct PlayerTextField {
  std::string_view name;  // as the request names it, for the refusal's message
  std::size_t minCharacters = 0;
  std::size_t maxCharacters = 0;
  std::size_t maxLines = 1;  // above 1, line feeds may separate up to that many lines
  // A name stands inside lines that others write (a chat line, a list, a letter), so it may hold no
  // mark that turns the direction of the text around it.
  bool isName = false;
  // A JSON document that the game writes, not a line of text: its strings may hold the line and
  // paragraph separators as they are, as the game's JSON writer leaves them, and its own fields that
  // players read are held to their own rules.
  bool isDocument = false;
};

// Every field that players write, with its bounds: the game's own input limits where it has one, so
// that what the game lets a player type is always taken.
namespace player_text {
// The backend account's name (PATCH /api/v2/profile, the metadata's "username").
inline constexpr PlayerTextField kAccountName{"username", 0, 64, 1, true};
// The account's metadata as the game writes it: one compact JSON object.
inline constexpr PlayerTextField kAccountMetadata{"metadata", 0, 4096, 1, false, true};
// The player's name in the game (PUT /api/profile "name").
inline constexpr PlayerTextField kPlayerName{"name", 1, 64, 1, true};
// A clan's name, tag and description, as the clan editor's inputs limit them (18 characters on one
// line, 3 to 5 letters, 180 characters on at most 16 lines).
inline constexpr PlayerTextField kClanName{"name", 1, 18, 1, true};
inline constexpr PlayerTextField kClanTag{"prefix", 3, 5};
inline constexpr PlayerTextField kClanDescription{"description", 0, 180, 16};
// A line of the game's chat (500 characters on one line; the chat also counts UTF-16 units).
inline constexpr PlayerTextField kChatLine{"message", 1, 500};
// A message posted straight to a backend chat.
inline constexpr PlayerTextField kBackendChatMessage{"message", 1, 4096};
// The stand-in login provider's account name, typed into its sign-in page (1 to 64 characters on one
// line).
inline constexpr PlayerTextField kProviderLogin{"login", 1, 64};
// A letter's text: 1500 characters, as the letter editors cut it, on as many lines as it likes.
inline constexpr PlayerTextField kLetter{"body", 0, 1500, 1500};
}  // namespace player_text

enum class TextFault : std::uint8_t {
  None,
  NotUtf8,
  ControlCharacter,  // NUL, ESC, any other C0 or C1 control, DEL, U+2028 or U+2029, or a line feed on one
                     // line
  TooShort,
  TooLong,
  TooManyLines,
  DirectionMark,    // in a name: a mark that sets the direction (U+061C, U+200E, U+200F, U+202A to U+202E,
                    // U+2066 to U+2069)
  ShowsNothing,     // a name that must be given, of spaces, zero-width characters or fillers alone
  HiddenCharacter,  // in a name: a zero-width or other invisible character that does no work where it
                    // stands (a joiner between two emoji or the letters it joins does)
};

// What, if anything, keeps the text out of the field.
TextFault CheckPlayerText(std::string_view text, const PlayerTextField& field);
// Whether the text holds a mark that sets the direction of the text around it, the plain marks
// U+200E, U+200F and U+061C among them: with one a name draws otherwise than it reads. Letters of a
// right-to-left script set only their own direction and are kept.
bool HasDirectionMark(std::string_view text);
// Whether the text holds a character that shows nothing (Unicode's default-ignorable ones: zero-width
// spaces and joiners, the word joiner, the byte-order mark, the soft hyphen, fillers, tags) and does no
// work where it stands: the zero-width joiner between emoji or between letters of a script it joins
// (Arabic, the Indic scripts), the non-joiner between such letters, a variation selector after what it
// selects, a flag's tags after the flag, and a Hangul filler among jamo are kept.
bool HasHiddenCharacter(std::string_view text);
// The characters of valid UTF-8 text.
std::size_t CharacterCount(std::string_view text);
// Refuses the request with 400 ("bad_text"), naming the field and what is wrong, unless the text
// fits the field; the request's work is rolled back.
void RequirePlayerText(std::string_view text, const PlayerTextField& field);

}  // namespace orvik::local_server
