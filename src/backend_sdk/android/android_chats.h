#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend_sdk/android/java_bridge.h"
#include "backend_sdk/android/listener_proxies.h"
#include "backend_sdk/core/task.h"
#include "backend_sdk/standalone/chats.h"

namespace ostrel::android {

// A message handed to the library's chat: the id comes from the first send and is kept for every
// later one.
class AndroidSendMessageTask final : public TaskBaseOf<Nothing> {
 public:
  AndroidSendMessageTask(JavaRef chat, std::string message, std::optional<int> expiresIn,
                         std::optional<Guid> messageId = std::nullopt)
      : _chat(std::move(chat)), _message(std::move(message)), _expiresIn(expiresIn), _messageId(messageId) {}
  const std::optional<Guid>& MessageId() const { return _messageId; }
  const std::string& Message() const { return _message; }
  std::optional<int> ExpiresIn() const { return _expiresIn; }
  bool ErrorIsTemporary() const { return _errorIsTemporary; }
  void ChangeMessageId(Guid id) { _messageId = id; }
  void FinishUnsuccessfully(std::string error, bool temporary) {
    _errorIsTemporary = temporary;
    Finish(false, Nothing{}, std::move(error));
  }
  std::string Describe() const override { return "SendMessageTask"; }

 protected:
  // Runs on the calling thread, the game's main thread.
  void StartTask() override;

 private:
  JavaRef _chat;
  std::string _message;
  std::optional<int> _expiresIn;
  std::optional<Guid> _messageId;
  bool _errorIsTemporary = true;
  std::shared_ptr<IJavaProxy> _listener;
};

// chats.SendMessageListener: success, or a failure with its message and whether it may pass.
class SendMessageListenerProxy final : public OstrelJavaProxy {
 public:
  explicit SendMessageListenerProxy(std::weak_ptr<AndroidSendMessageTask> task)
      : OstrelJavaProxy("chats.SendMessageListener", true), _task(std::move(task)) {}

 protected:
  std::optional<std::function<void()>> GetCallback(const std::string& method, const JavaArgs& args) override;
  std::string Name() const override { return "SendMessageListenerProxy"; }

 private:
  std::weak_ptr<AndroidSendMessageTask> _task;
};

// One chat of the Android library, over the Java chat object it owns.
class AndroidChat : public std::enable_shared_from_this<AndroidChat> {
 public:
  explicit AndroidChat(JavaRef chat);
  ~AndroidChat();
  const ChatInfo& Info() const { return _info; }

  std::shared_ptr<ITaskOf<ChatInfo>> RequestInfo();
  std::shared_ptr<ITaskOf<ChatMessages>> RequestMessages(bool forward, int limit,
                                                         std::optional<std::string> locale,
                                                         std::optional<Guid> fromMessage,
                                                         std::optional<Guid> tillMessage);
  // The current state of the given messages (finished translations, for one).
  std::shared_ptr<ITaskOf<ChatMessages>> RequestMessages(const std::vector<Guid>& ids,
                                                         std::optional<std::string> locale);
  // The messages the library keeps as not sent, each a failed task that Retry sends again.
  std::shared_ptr<ITaskOf<std::vector<std::shared_ptr<AndroidSendMessageTask>>>> RequestUnsent();
  std::shared_ptr<AndroidSendMessageTask> SendMessage(const std::string& message,
                                                      std::optional<int> expiresIn);
  void DeleteUnsent(std::optional<Guid> messageId);

  static ChatInfo ReadInfo(const JavaRef& chat, const std::string& keepId = {});
  // The library's compact list: a JSON array of {"i", "s", "t", "r", "q"} text members.
  static ChatMessages ParseCompact(const std::string& text);

 private:
  JavaRef _chat;
  ChatInfo _info;
};

// The Android library's chats.
class AndroidChatsManager {
 public:
  explicit AndroidChatsManager(JavaRef manager) : _manager(std::move(manager)) {}
  std::shared_ptr<ITaskOf<std::shared_ptr<AndroidChat>>> RequestChat(const std::string& id);

 private:
  JavaRef _manager;
};

}  // namespace ostrel::android
