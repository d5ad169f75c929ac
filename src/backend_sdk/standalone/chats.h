#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend_sdk/core/guid.h"
#include "backend_sdk/core/task.h"
#include "backend_sdk/standalone/chat_unsent.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"

namespace ostrel {

// A chat's description: id, subject, online count, privacy and dates.
struct ChatInfo {
  std::string id;
  std::optional<std::string> subject;
  int onlineUsersCount = 0;
  bool isPrivate = false;
  orvik::generic::DateTime creationDate;
  orvik::generic::DateTime modificationDate;

  static ChatInfo FromJson(const orvik::generic::Json& json);
  // Everything but the id.
  void Update(const orvik::generic::Json& json);
};

// One chat message as the backend gives it.
struct ChatMessage {
  Guid id;
  std::optional<std::string> message;
  orvik::generic::DateTime timestamp;
  std::optional<std::string> translation;
  int translationState = 0;  // 0 none, 1 pending, 2 done

  // Throws for a missing or malformed id or time.
  static ChatMessage Parse(const orvik::generic::Json& json);
};
using ChatMessages = std::vector<ChatMessage>;

class Chat;

// A message on its way: its id, text and lifetime, and whether a failure may pass if sent again.
class SendMessageTask final : public TaskBaseOf<Nothing> {
 public:
  SendMessageTask(std::weak_ptr<Chat> chat, std::string message, Guid messageId, std::optional<int> expiresIn)
      : _chat(std::move(chat)), _message(std::move(message)), _messageId(messageId), _expiresIn(expiresIn) {}
  Guid MessageId() const { return _messageId; }
  const std::string& Message() const { return _message; }
  bool ErrorIsTemporary() const { return _errorIsTemporary; }
  std::optional<int> ExpiresIn() const { return _expiresIn; }
  void ChangeMessageId(Guid id) { _messageId = id; }
  void FinishUnsuccessfully(std::string error, bool temporary) {
    _errorIsTemporary = temporary;
    Finish(false, Nothing{}, std::move(error));
  }
  std::string Describe() const override { return "SendMessageTask " + _messageId.ToString(); }

 protected:
  void StartTask() override;

 private:
  std::weak_ptr<Chat> _chat;
  std::string _message;
  Guid _messageId;
  bool _errorIsTemporary = true;
  std::optional<int> _expiresIn;
};

// One chat of the backend: its information, pages of messages, sending and the unsent messages.
class Chat : public std::enable_shared_from_this<Chat> {
 public:
  explicit Chat(ChatInfo info);
  ~Chat();

  const ChatInfo& Info() const { return _info; }
  const std::string& Id() const { return _info.id; }

  std::shared_ptr<ITaskOf<ChatInfo>> RequestInfo();
  // Throws std::invalid_argument for a limit below 1.
  std::shared_ptr<ITaskOf<ChatMessages>> RequestMessages(bool forward, int limit,
                                                         std::optional<std::string> locale,
                                                         std::optional<Guid> fromMessage,
                                                         std::optional<Guid> tillMessage);
  std::shared_ptr<ITaskOf<ChatMessages>> RequestMessages(const std::vector<Guid>& ids,
                                                         std::optional<std::string> locale);
  std::shared_ptr<ITaskOf<std::vector<std::shared_ptr<SendMessageTask>>>> RequestUnsent();
  std::shared_ptr<SendMessageTask> SendMessage(const std::string& message, std::optional<int> expiresIn);
  void DeleteUnsent(Guid messageId) { _unsent.Remove(messageId); }
  void Dispose();

  ChatUnsent& Unsent() { return _unsent; }
  ChatInfo& MutableInfo() { return _info; }
  std::string Url() const;

 private:
  ChatInfo _info;
  ChatUnsent _unsent;
  bool _disposed = false;
};

// The chats obtained so far, by the id asked for.
class ChatsManager {
 public:
  ~ChatsManager();
  std::shared_ptr<ITaskOf<std::shared_ptr<Chat>>> RequestChat(const std::string& id);
  void OnAppPause() {}
  void OnAppResume() {}
  void Dispose();

  void Remember(const std::string& id, std::shared_ptr<Chat> chat) { _chats[id] = std::move(chat); }
  void Forget(const std::string& id) { _requests.erase(id); }

 private:
  std::map<std::string, std::shared_ptr<Chat>> _chats;
  std::map<std::string, std::shared_ptr<AsyncTask<std::shared_ptr<Chat>>>> _requests;
};

}  // namespace ostrel
