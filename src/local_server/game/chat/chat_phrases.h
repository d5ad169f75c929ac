// The bots' lines, as they speak them and in the languages the server's translations know, and the
// translation of a record's text that the chats answer a reader's locale with.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvik::local_server::game::chat {

struct BotPhrase {
  std::string_view en;
  std::string_view de;
  std::string_view fr;
};

std::span<const BotPhrase> BotPhrases();

// The language of a locale: its first two letters, in lower case ("de" for "de_DE" and "DE-at").
std::string LanguageOf(std::string_view locale);

// The text of a chat record of kind "text" in `locale` (its language, the first two letters), when the
// server knows one that differs; none for any other record, an unknown text or an unknown language.
std::optional<std::string> TranslatedRecord(const std::string& record, std::string_view locale);

}  // namespace orvik::local_server::game::chat
