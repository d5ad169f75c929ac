/*
 * Declares the chat objects a caller works with: a manager that finds chats by id, the chats
 * themselves and the task that tracks one message being sent. A Chat owns its information and its
 * store of unsent messages, and it creates the send tasks. Those tasks point back weakly, so
 * holding a finished task doesn't keep its chat alive. Chats must be owned by a shared_ptr, since
 * their requests call shared_from_this.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend_sdk/core/chats.h"
#include "backend_sdk/core/guid.h"
#include "backend_sdk/core/task.h"
#include "backend_sdk/standalone/chat_unsent.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"

namespace ostrel {

class Chat;

// A message on its way: its id, text and lifetime, and whether a failure may pass if sent again.
class SendMessageTask final : public TaskBaseOf<Nothing>, public ISendMessageTask {
 public:
  SendMessageTask(std::weak_ptr<Chat> chat, std::string message, Guid messageId, std::optional<int> expiresIn)
      : _chat(std::move(chat)), _message(std::move(message)), _messageId(messageId), _expiresIn(expiresIn) {}
  // Assigned when the task is made.
  std::optional<Guid> MessageId() const override { return _messageId; }
  Guid Id() const { return _messageId; }
  std::string Message() const override { return _message; }
  bool ErrorIsTemporary() const override { return _errorIsTemporary; }
  std::optional<std::int32_t> ExpiresIn() const override { return _expiresIn; }
  // SendFlow calls this after an id collision, so an id read before the task has finished may no
  // longer be the message's id.
  void ChangeMessageId(Guid id) override { _messageId = id; }
  void FinishUnsuccessfully(std::string error, bool temporary) {
    // Set before Finish, so that completion callbacks already read the right value from
    // ErrorIsTemporary.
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
  // Stays true for tasks that RequestUnsent returns, as these are finished without passing through
  // the overload above.
  bool _errorIsTemporary = true;
  std::optional<int> _expiresIn;
};

// One chat of the backend: its information, pages of messages, sending and the unsent messages.
class Chat final : public ChatBase, public std::enable_shared_from_this<Chat> {
 public:
  explicit Chat(ChatInfoBase info);
  ~Chat() override;

  // The object behind this reference is updated by RequestInfo, so values may change after a later
  // request.
  const IChatInfo& Info() const override { return *_info; }

  std::shared_ptr<ITaskOf<std::shared_ptr<IChatInfo>>> RequestInfo() override;
  std::shared_ptr<ITaskOf<ChatMessages>> RequestMessages(bool forward, int limit,
                                                         std::optional<std::string> locale,
                                                         std::optional<Guid> fromMessage,
                                                         std::optional<Guid> tillMessage) override;
  std::shared_ptr<ITaskOf<ChatMessages>> RequestMessages(const std::vector<Guid>& ids,
                                                         std::optional<std::string> locale) override;
  std::shared_ptr<ITaskOf<std::vector<SendMessageTaskPtr>>> RequestUnsent() override;
  SendMessageTaskPtr SendMessage(const std::string& message, std::optional<std::int32_t> expiresIn) override;
  // Does nothing without an id. The delete is queued, so the file may still exist for a moment
  // after the return.
  void DeleteUnsent(std::optional<Guid> messageId) override {
    if (messageId) _unsent.Remove(*messageId);
  }
  // Finishes the queued disk work and stops the store's worker; messages sent afterwards are no
  // longer saved.
  void Dispose();

  ChatUnsent& Unsent() { return _unsent; }
  const std::shared_ptr<ChatInfoBase>& MutableInfo() { return _info; }
  std::string Url() const;

 private:
  // Must be declared before `_unsent`, which is constructed from the id held here.
  std::shared_ptr<ChatInfoBase> _info;
  ChatUnsent _unsent;
  bool _disposed = false;
};

// The chats obtained so far, by the id asked for.
class ChatsManager final : public IChatsManager {
 public:
  ~ChatsManager() override;
  std::shared_ptr<ITaskOf<ChatPtr>> RequestChat(const std::string& id) override;
  void OnAppPause() {}
  void OnAppResume() {}
  void Dispose();

  void Remember(const std::string& id, std::shared_ptr<Chat> chat) { _chats[id] = std::move(chat); }
  // Drops just the request entry, so the next RequestChat for this id asks the backend again.
  void Forget(const std::string& id) { _requests.erase(id); }

 private:
  std::map<std::string, std::shared_ptr<Chat>> _chats;
  // Lets later callers for the same id join a running request. A failed request is removed; a
  // successful one stays but is hidden by its entry in `_chats`.
  std::map<std::string, std::shared_ptr<AsyncTask<ChatPtr>>> _requests;
};

}  // namespace ostrel
