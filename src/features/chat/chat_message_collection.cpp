/*
 * Keeps the lines of one channel in a vector, oldest first, and beside it the set of ids whose
 * display is flipped between translation and original. Deliveries enter through InsertNewMessages,
 * which replaces by id and orders by timestamp, and the trimming methods rely on that order when
 * they cut from the front. The flipped set is separate state: removing single lines leaves it
 * alone.
 */
#include "features/chat/chat_message_collection.h"

#include <algorithm>

namespace orvik::features::chat {

using model::ChatMessage;
using model::ChatMessageId;
using model::ChatMessageType;

const ChatMessageId ChatMessageCollection::EmptyId{};

ChatMessageCollection& ChatMessageCollection::Empty() {
  // Nothing adds lines to it: callers reach it only through the read side.
  static ChatMessageCollection empty;
  return empty;
}

// Returns the new state: the first call for an id gives true, the second false. The id is not
// checked against the stored lines.
bool ChatMessageCollection::SwitchOriginal(const ChatMessageId& id) {
  if (_flipped.erase(id) > 0) return false;
  _flipped.insert(id);
  return true;
}

// The pointer leads into the vector, so any later insertion or removal can invalidate it.
ChatMessage* ChatMessageCollection::Find(const ChatMessageId& id) {
  auto found = std::ranges::find(_lines, id, &ChatMessage::Id);
  return found == _lines.end() ? nullptr : &*found;
}

bool ChatMessageCollection::InsertNewMessages(std::vector<ChatMessage> messages) {
  bool replaced = false;
  for (const ChatMessage& fresh : messages) {
    auto stored = std::ranges::find(_lines, fresh.Id, &ChatMessage::Id);
    if (stored == _lines.end()) continue;
    // A flip survives when the same line arrives again with an equal timestamp or replaces a
    // temporary one; a changed timestamp resets it.
    if (!stored->IsTemporary && stored->Timestamp != fresh.Timestamp) _flipped.erase(fresh.Id);
    _lines.erase(stored);
    replaced = true;
  }
  if (messages.empty()) return replaced;
  const bool sorted = std::ranges::is_sorted(messages, {}, &ChatMessage::Timestamp);
  const std::size_t old = _lines.size();
  _lines.insert(_lines.end(), std::make_move_iterator(messages.begin()),
                std::make_move_iterator(messages.end()));
  // Most deliveries are newer than everything kept and already in order: merging them costs a pass.
  if (sorted) {
    std::inplace_merge(_lines.begin(), _lines.begin() + static_cast<std::ptrdiff_t>(old), _lines.end(),
                       [](const ChatMessage& a, const ChatMessage& b) { return a.Timestamp < b.Timestamp; });
  } else {
    // Stable, so lines with equal timestamps keep their relative order.
    std::ranges::stable_sort(_lines, {}, &ChatMessage::Timestamp);
  }
  return true;
}

bool ChatMessageCollection::Clamp(std::size_t length) {
  if (_lines.size() <= length) return false;
  // With 1005 lines and a length of 1000, the first 5 go.
  _lines.erase(_lines.begin(), _lines.begin() + static_cast<std::ptrdiff_t>(_lines.size() - length));
  return true;
}

void ChatMessageCollection::Clear() {
  _lines.clear();
  _flipped.clear();
}

int ChatMessageCollection::CountOf(ChatMessageType type) const {
  return static_cast<int>(std::ranges::count(_lines, type, &ChatMessage::Type));
}

void ChatMessageCollection::ClearLocal(ChatMessageType type, int limit) {
  int count = CountOf(type);
  while (count > limit) {
    auto local = std::ranges::find(_lines, EmptyId, &ChatMessage::Id);
    // Lines with other ids count towards the total but are not removed here, so the notices can
    // run out first: without this exit the end iterator would be erased.
    if (local == _lines.end()) break;
    _lines.erase(local);
    --count;
  }
}

int ChatMessageCollection::ClearExpired(generic::DateTime now) {
  return static_cast<int>(
      std::erase_if(_lines, [now](const ChatMessage& line) { return model::IsExpired(line, now); }));
}

int ChatMessageCollection::RemoveUnsent(const ChatMessageId& id) {
  return static_cast<int>(std::erase_if(_lines, [&id](const ChatMessage& line) { return line.Id == id; }));
}

int ChatMessageCollection::RemoveBlockedMessages(const std::string& playerId) {
  return static_cast<int>(std::erase_if(_lines, [&playerId](const ChatMessage& line) {
    // Lines without player info are kept, and the check also guards the access after it.
    return line.PlayerInfo && line.PlayerInfo->UserId == playerId;
  }));
}

int ChatMessageCollection::RemoveBlockingMessages(const std::string& playerId) {
  return static_cast<int>(std::erase_if(_lines, [&playerId](const ChatMessage& line) {
    // For a UserIgnored line the Message field holds the id of the ignored player.
    return line.Type == ChatMessageType::UserIgnored && line.Message == playerId;
  }));
}

}  // namespace orvik::features::chat
