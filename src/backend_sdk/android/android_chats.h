#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend_sdk/android/java_bridge.h"
#include "backend_sdk/android/listener_proxies.h"
#include "backend_sdk/core/chats.h"
#include "backend_sdk/core/task.h"

namespace ostrel::android {

// A message handed to the library's chat: the id comes from the first send and is kept for every
// later one.
class AndroidSendMessageTask final : public TaskBaseOf<Nothing>, public ISendMessageTask {
 public:
  AndroidSendMessageTask(JavaRef chat, std::string message, std::optional<int> expiresIn,
                         std::optional<Guid> messageId = std::nullopt)
      : _chat(std::move(chat)), _message(std::move(message)), _expiresIn(expiresIn), _messageId(messageId) {}
  std::optional<Guid> MessageId() const override { return _messageId; }
  std::string Message() const override { return _message; }
  std::optional<std::int32_t> ExpiresIn() const override { return _expiresIn; }
  bool ErrorIsTemporary() const override { return _errorIsTemporary; }
  void ChangeMessageId(Guid id) override { _messageId = id; }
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
class AndroidChat final : public ChatBase, public std::enable_shared_from_this<AndroidChat> {
 public:
  explicit AndroidChat(JavaRef chat);
  ~AndroidChat() override;
  const IChatInfo& Info() const override { return *_info; }

  // Brings the chat's own description up to date, on the main thread.
  std::shared_ptr<ITaskOf<std::shared_ptr<IChatInfo>>> RequestInfo() override;
  std::shared_ptr<ITaskOf<ChatMessages>> RequestMessages(bool forward, int limit,
                                                         std::optional<std::string> locale,
                                                         std::optional<Guid> fromMessage,
                                                         std::optional<Guid> tillMessage) override;
  std::shared_ptr<ITaskOf<ChatMessages>> RequestMessages(const std::vector<Guid>& ids,
                                                         std::optional<std::string> locale) override;
  std::shared_ptr<ITaskOf<std::vector<SendMessageTaskPtr>>> RequestUnsent() override;
  SendMessageTaskPtr SendMessage(const std::string& message, std::optional<std::int32_t> expiresIn) override;
  void DeleteUnsent(std::optional<Guid> messageId) override;

  static ChatInfoBase ReadInfo(const JavaRef& chat, const std::string& keepId = {});
  // The library's compact list: a JSON array of {"i", "s", "t", "r", "q"} text members.
  static ChatMessages ParseCompact(const std::string& text);

 private:
  JavaRef _chat;
  std::shared_ptr<ChatInfoBase> _info;
};

// The Android library's chats.
class AndroidChatsManager final : public IChatsManager {
 public:
  explicit AndroidChatsManager(JavaRef manager) : _manager(std::move(manager)) {}
  std::shared_ptr<ITaskOf<ChatPtr>> RequestChat(const std::string& id) override;

 private:
  JavaRef _manager;
};

}  // namespace ostrel::android
