#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend_sdk/android/java_bridge.h"
#include "backend_sdk/core/task.h"
#include "backend_sdk/standalone/chats.h"

namespace ostrel::android {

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
