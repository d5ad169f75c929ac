/*
 * Tests for the minimum date first, as it would otherwise count as long past.
 */
#include "model/chat/chat_message.h"

namespace orvik::model {

bool IsExpired(const ChatMessage& message, generic::DateTime time) {
  return message.Type == ChatMessageType::Recipe && message.Expired != generic::DateTime::MinValue() &&
         message.Expired <= time;
}

}  // namespace orvik::model
