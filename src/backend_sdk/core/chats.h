#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend_sdk/core/guid.h"
#include "backend_sdk/core/task.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"

namespace ostrel {

// A chat's description: its id, subject, dates, privacy and the players online.
class IChatInfo {
 public:
  virtual ~IChatInfo() = default;
  virtual std::string Id() const = 0;
  virtual std::optional<std::string> Subject() const = 0;
  virtual orvik::generic::DateTime CreationDate() const = 0;
  virtual orvik::generic::DateTime ModificationDate() const = 0;
  virtual bool IsPrivate() const = 0;
  virtual std::int32_t OnlineUsersCount() const = 0;
};

// A chat's description held as fields, with the backend's JSON form of a chat.
class ChatInfoBase : public IChatInfo {
 public:
  std::string Id() const override { return _id; }
  std::optional<std::string> Subject() const override { return _subject; }
  orvik::generic::DateTime CreationDate() const override { return _creationDate; }
  orvik::generic::DateTime ModificationDate() const override { return _modificationDate; }
  bool IsPrivate() const override { return _isPrivate; }
  std::int32_t OnlineUsersCount() const override { return _onlineUsersCount; }

  void SetId(std::string id) { _id = std::move(id); }
  void SetSubject(std::optional<std::string> subject) { _subject = std::move(subject); }
  void SetCreationDate(orvik::generic::DateTime date) { _creationDate = date; }
  void SetModificationDate(orvik::generic::DateTime date) { _modificationDate = date; }
  void SetIsPrivate(bool isPrivate) { _isPrivate = isPrivate; }
  void SetOnlineUsersCount(std::int32_t count) { _onlineUsersCount = count; }

  // A missing "friendly_id" is logged and leaves the id empty.
  static ChatInfoBase FromJson(const orvik::generic::Json& json);
  // Everything but the id.
  void Update(const orvik::generic::Json& json);
  // Every field but the id, from another description.
  void UpdateFrom(const IChatInfo& other);
  // The JSON form, compact.
  std::string ToString() const;

 private:
  std::string _id;
  std::optional<std::string> _subject;
  orvik::generic::DateTime _creationDate;
  orvik::generic::DateTime _modificationDate;
  bool _isPrivate = false;
  std::int32_t _onlineUsersCount = 0;
};

// One message of a chat. The translation state is 0 when none was asked, 1 while it is pending and
// 2 once the translation is there.
class IChatMessage {
 public:
  virtual ~IChatMessage() = default;
  virtual Guid Id() const = 0;
  virtual std::optional<std::string> Message() const = 0;
  virtual orvik::generic::DateTime Timestamp() const = 0;
  virtual std::optional<std::string> Translation() const = 0;
  virtual std::int32_t TranslationState() const = 0;
};
using ChatMessagePtr = std::shared_ptr<IChatMessage>;
using ChatMessages = std::vector<ChatMessagePtr>;

// A message held as fields, with the backend's JSON form of a message.
class ChatMessageBase : public IChatMessage {
 public:
  Guid Id() const override { return _id; }
  std::optional<std::string> Message() const override { return _message; }
  orvik::generic::DateTime Timestamp() const override { return _timestamp; }
  std::optional<std::string> Translation() const override { return _translation; }
  std::int32_t TranslationState() const override { return _translationState; }

  void SetId(Guid id) { _id = id; }
  void SetMessage(std::optional<std::string> message) { _message = std::move(message); }
  void SetTimestamp(orvik::generic::DateTime timestamp) { _timestamp = timestamp; }
  void SetTranslation(std::optional<std::string> translation) { _translation = std::move(translation); }
  void SetTranslationState(std::int32_t state) { _translationState = state; }

  // Throws XelException for a value that is not an object or has no valid id. A missing time is
  // logged and gives the minimum date.
  static std::shared_ptr<ChatMessageBase> FromJson(const orvik::generic::Json& json);

 private:
  Guid _id;
  std::optional<std::string> _message;
  orvik::generic::DateTime _timestamp;
  std::optional<std::string> _translation;
  std::int32_t _translationState = 0;
};

// A message that has not reached the backend yet.
struct UnsentChatMessageBase {
  Guid Id;
  std::string Message;

  // {"id": canonical id, "message": text}, compact.
  std::string ToJSON() const;
  std::string ToString() const { return ToJSON(); }
};

// A message on its way. It gets its id by the first send at the latest and keeps it for every
// later one; `ErrorIsTemporary` says whether the failure may pass when sent again.
class ISendMessageTask : public virtual ITask {
 public:
  virtual std::optional<Guid> MessageId() const = 0;
  virtual std::string Message() const = 0;
  virtual bool ErrorIsTemporary() const = 0;
  virtual std::optional<std::int32_t> ExpiresIn() const = 0;
  virtual void ChangeMessageId(Guid id) = 0;

  void NotifyWhenFinishedSend(std::function<void(ISendMessageTask&)> callback) {
    NotifyWhenFinished(
        [callback = std::move(callback)](ITask& task) { callback(dynamic_cast<ISendMessageTask&>(task)); });
  }
};
using SendMessageTaskPtr = std::shared_ptr<ISendMessageTask>;

// One chat: its description, pages of its history, sending, and the messages kept as not sent.
class IChat {
 public:
  virtual ~IChat() = default;
  virtual std::string Id() const = 0;
  virtual std::optional<std::string> Subject() const = 0;
  virtual orvik::generic::DateTime CreationDate() const = 0;
  virtual orvik::generic::DateTime ModificationDate() const = 0;
  virtual std::int32_t OnlineUsersCount() const = 0;
  virtual bool IsPrivate() const = 0;

  // Ends with the chat's own description, brought up to date.
  virtual std::shared_ptr<ITaskOf<std::shared_ptr<IChatInfo>>> RequestInfo() = 0;
  // At most `limit` messages between the two bounds, oldest first: forward, the oldest after
  // `fromMessage`; backward, the newest before `tillMessage`. Throws std::invalid_argument for a
  // limit below 1. Translations are asked into `locale` when one is given.
  virtual std::shared_ptr<ITaskOf<ChatMessages>> RequestMessages(bool forward, int limit,
                                                                 std::optional<std::string> locale,
                                                                 std::optional<Guid> fromMessage,
                                                                 std::optional<Guid> tillMessage) = 0;
  // The current state of the given messages (finished translations, for one).
  virtual std::shared_ptr<ITaskOf<ChatMessages>> RequestMessages(const std::vector<Guid>& ids,
                                                                 std::optional<std::string> locale) = 0;
  // The messages kept as not sent, each a failed task ("Unsent") that Retry sends again under its id.
  virtual std::shared_ptr<ITaskOf<std::vector<SendMessageTaskPtr>>> RequestUnsent() = 0;
  // Already started.
  virtual SendMessageTaskPtr SendMessage(const std::string& message,
                                         std::optional<std::int32_t> expiresIn) = 0;
  virtual void DeleteUnsent(std::optional<Guid> messageId) = 0;
};
using ChatPtr = std::shared_ptr<IChat>;

// A chat whose description properties all read its description.
class ChatBase : public IChat {
 public:
  virtual const IChatInfo& Info() const = 0;

  std::string Id() const override { return Info().Id(); }
  std::optional<std::string> Subject() const override { return Info().Subject(); }
  orvik::generic::DateTime CreationDate() const override { return Info().CreationDate(); }
  orvik::generic::DateTime ModificationDate() const override { return Info().ModificationDate(); }
  std::int32_t OnlineUsersCount() const override { return Info().OnlineUsersCount(); }
  bool IsPrivate() const override { return Info().IsPrivate(); }
};

// The chats of the backend, looked up by id.
class IChatsManager {
 public:
  virtual ~IChatsManager() = default;
  virtual std::shared_ptr<ITaskOf<ChatPtr>> RequestChat(const std::string& id) = 0;
};

}  // namespace ostrel
