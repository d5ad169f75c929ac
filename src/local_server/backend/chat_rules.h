// The rules that the backend's chats answer to beyond a valid token, which the game server gives the
// channels it names, and the one way the game server writes a line into a chat.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "generic/time/date_time.h"
#include "local_server/server/route_table.h"

namespace orvik::local_server::backend {

// A line's text in a reader's language, and that language: every locale of one language reads the
// same translation, kept once under the language.
struct Translation {
  std::string language;
  std::string text;
};

// Hooks left unset allow everything, as a backend alone does.
struct ChatRules {
  using Check = std::function<bool(RouteContext&, const std::string& account, const std::string& chat)>;
  Check mayRead;  // connecting to the chat and reading its lines
  Check mayPost;  // posting a line through the backend directly
  // Brings a chat up to the clock before it is read (the world's bots speak lazily).
  std::function<void(RouteContext&, const std::string& chat)> beforeRead;
  // Whether a line of `sender` is kept from the reader, whose blacklist names it.
  std::function<bool(RouteContext&, const std::string& account, const std::string& chat,
                     const std::string& sender)>
      hides;
  // What a line's stored record reads in the reader's locale, when the server can translate it; none
  // leaves the line without a translation.
  std::function<std::optional<Translation>(const std::string& record, const std::string& locale)> translate;
};

// What storing a line came to.
enum class StoredLine : std::uint8_t {
  Added,
  Repeated,  // the same uid from the same account: the line is kept once
};

// Stores a line of `account` under its uid at the clock's time, or at `at` for a line of the past;
// a uid that another account holds refuses the request with 409.
StoredLine StoreChatLine(RouteContext& context, const std::string& chat, const std::string& uid,
                         const std::string& account, const std::string& message,
                         std::optional<generic::DateTime> at = std::nullopt);

// How many accounts have posted a line in the chat after `since`; lines of no account (the world's
// notices) count for none.
std::int64_t ChatSpeakersSince(RouteContext& context, const std::string& chat,
                               const generic::DateTime& since);
// Counts the account among no chat's speakers any more, as for a player who is no more; his lines stay.
void ForgetSpeaker(RouteContext& context, const std::string& account);

}  // namespace orvik::local_server::backend
