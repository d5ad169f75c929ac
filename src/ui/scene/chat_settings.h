// The chat section of the bootstrap configuration that the onboarding game's scripted chat uses, and
// the identity of the message that a chat cell shows.
#pragma once

#include <string>
#include <vector>

#include "backend_sdk/core/guid.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "platform/scene/component.h"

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

// The base of the chat message cells: which message a cell shows and when it was sent, from which
// the cell's time label counts.
class ChatBaseUIItem : public platform::Component {
 public:
  ostrel::Guid MessageId;
  generic::DateTime SendTime;
};

}  // namespace orvik::ui::scene
