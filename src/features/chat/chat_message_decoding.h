// Decoding a chat line from the record that the game server wrote into a chat service's message.
#pragma once

#include <optional>
#include <string>

#include "model/chat/chat_message.h"

namespace ostrel {
class IChatMessage;
}

namespace orvik::features::chat {

// The kind of a record's "type", matched exactly; none for a type the game does not know.
std::optional<model::ChatMessageType> MessageTypeOf(std::string_view type);
// None for a message without text, with text that is not a JSON object, or of no known kind.
std::optional<model::ChatMessage> MessageFromJson(const ostrel::IChatMessage& message,
                                                  const std::string& selfId);
// The expiry under "expires_at", a date-time text with a zone or in the form "2024-05-01 10:00:00 UTC";
// the minimum date-time for none.
generic::DateTime ParseExpired(const model::ChatMessage& message);

}  // namespace orvik::features::chat
