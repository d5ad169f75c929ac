// The ordered lines of one chat channel, which only the chat controller writes.
#pragma once

#include <set>
#include <vector>

#include "model/chat/chat_message.h"

namespace orvik::features::chat {

class ChatMessageCollection final : public model::IChatMessageCollection {
 public:
  // The id of every local notice.
  static const model::ChatMessageId EmptyId;
  // The one collection of every channel that is not connected.
  static ChatMessageCollection& Empty();

  std::size_t Count() const override { return _lines.size(); }
  const model::ChatMessage& At(std::size_t index) const override { return _lines[index]; }
  bool ShowOriginal(const model::ChatMessageId& id) const override { return _flipped.contains(id); }
  bool SwitchOriginal(const model::ChatMessageId& id) override;

  const std::vector<model::ChatMessage>& Lines() const { return _lines; }
  model::ChatMessage* Find(const model::ChatMessageId& id);

  void AddTemporary(model::ChatMessage message) { _lines.push_back(std::move(message)); }
  void AddLocal(model::ChatMessage message) { _lines.push_back(std::move(message)); }
  // Replaces the stored lines of the same ids, adds the rest and sorts by time; true when anything changed.
  bool InsertNewMessages(std::vector<model::ChatMessage> messages);
  // Drops the oldest lines down to `length`; true when any went.
  bool Clamp(std::size_t length);
  void Clear();
  int CountOf(model::ChatMessageType type) const;
  // Drops the oldest local notices while more than `limit` lines of the kind remain.
  void ClearLocal(model::ChatMessageType type, int limit);
  int ClearExpired(generic::DateTime now);
  int RemoveUnsent(const model::ChatMessageId& id);
  int RemoveBlockedMessages(const std::string& playerId);
  int RemoveBlockingMessages(const std::string& playerId);
  void CleanupOriginals() { _flipped.clear(); }

 private:
  std::vector<model::ChatMessage> _lines;
  std::set<model::ChatMessageId> _flipped;
};

}  // namespace orvik::features::chat
