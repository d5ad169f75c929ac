// The chat section of the bootstrap configuration that the onboarding game's scripted chat uses.
#pragma once

#include <string>
#include <vector>

#include "generic/json/json.h"

namespace orvik::ui::scene {

struct TinyChatSettings {
  static constexpr const char* PrefixKey = "chat_key";
  static constexpr const char* LocalChatsKey = "local_chats";

  // The prefix of the chat channel names.
  std::string Prefix = "REALM_0_";
  // The languages that have a local chat, in this order.
  std::vector<std::string> LocalChatList{"ru", "de", "fr", "pl", "zh", "zh_hant", "tr", "pt", "it", "es"};

  // Takes the section's prefix when it is a text and its list when it is a list of texts; anything
  // else keeps what was there.
  void Restore(const generic::Json& data);
};

}  // namespace orvik::ui::scene
