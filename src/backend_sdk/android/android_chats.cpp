#include "backend_sdk/android/android_chats.h"

#include "backend_sdk/android/android_helper.h"
#include "backend_sdk/android/listener_proxies.h"
#include "backend_sdk/core/json_utils.h"
#include "backend_sdk/core/log.h"
#include "generic/text/parsing.h"

namespace ostrel::android {

using orvik::generic::Json;

namespace {

JavaRef MessageId(const std::optional<Guid>& id) {
  if (!id) return nullptr;
  return Bridge().NewObject("chats.ChatMessageId", {id->ToString()});
}

orvik::generic::DateTime ReadDate(const JavaRef& chat, const char* method) {
  JavaRef date = ObjectOf(Bridge().Call(chat, method, {}));
  orvik::generic::DateTime value = AndroidHelper::ConvertDateTime(date);
  if (date) Bridge().Release(date);
  return value;
}

}  // namespace

ChatInfo AndroidChat::ReadInfo(const JavaRef& chat, const std::string& keepId) {
  ChatInfo info;
  info.id = keepId.empty() ? TextOf(Bridge().Call(chat, "getId", {})) : keepId;
  JavaValue subject = Bridge().Call(chat, "getSubject", {});
  if (std::holds_alternative<std::string>(subject)) info.subject = TextOf(subject);
  info.onlineUsersCount = IntOf(Bridge().Call(chat, "getOnlineUsersCount", {}));
  info.creationDate = ReadDate(chat, "getCreationDate");
  info.modificationDate = ReadDate(chat, "getModificationDate");
  info.isPrivate = BoolOf(Bridge().Call(chat, "isPrivate", {}));
  return info;
}

ChatMessages AndroidChat::ParseCompact(const std::string& text) {
  Json list = orvik::generic::ParseJson(text);
  if (!list.IsArray()) throw XelException("The message list is not an array");
  ChatMessages messages;
  for (const Json& item : list.AsArray()) {
    const std::string* id = item["i"].IfString();
    if (id == nullptr || !item.Contains("s") || !item.Contains("t"))
      throw XelException("A chat message lacks a key");
    ChatMessage message;
    message.id = Guid::Parse(*id);
    message.message = JsonUtils::GetOptString(item, "s");
    const std::string* time = item["t"].IfString();
    message.timestamp = time ? orvik::generic::DateTime::TryParse(*time).value_or(orvik::generic::DateTime())
                             : orvik::generic::DateTime();
    const std::string* state = item["r"].IfString();
    message.translationState = state ? orvik::generic::try_parse::ToInt(*state).value_or(0) : 0;
    message.translation = JsonUtils::GetOptString(item, "q");
    messages.push_back(std::move(message));
  }
  return messages;
}

AndroidChat::AndroidChat(JavaRef chat) : _chat(std::move(chat)), _info(ReadInfo(_chat)) {}

AndroidChat::~AndroidChat() {
  if (_chat && HasBridge()) Bridge().Release(_chat);
}

std::shared_ptr<ITaskOf<ChatInfo>> AndroidChat::RequestInfo() {
  auto self = shared_from_this();
  return AndroidTask<ChatInfo>::Create(
      [self](AndroidTask<ChatInfo>& task) {
        Bridge().Call(self->_chat, "queryInfo", {task.Listener([self](const JavaRef& chat) {
                        // Read on the library's thread; the id never changes.
                        ChatInfo info = ReadInfo(chat, self->_info.id);
                        return info;
                      })});
      },
      "Chat info request failed");
}

std::shared_ptr<ITaskOf<ChatMessages>> AndroidChat::RequestMessages(bool forward, int limit,
                                                                    std::optional<std::string> locale,
                                                                    std::optional<Guid> fromMessage,
                                                                    std::optional<Guid> tillMessage) {
  if (limit < 1) throw std::invalid_argument("Value of 'limit' must be a great than 0");
  JavaRef chat = _chat;
  return AndroidTask<ChatMessages>::Create(
      [=](AndroidTask<ChatMessages>& task) {
        JavaValue javaLocale = locale ? JavaValue(*locale) : JavaValue();
        Bridge().Call(chat, "queryMessages",
                      {forward, static_cast<std::int32_t>(limit), javaLocale, MessageId(fromMessage),
                       MessageId(tillMessage), task.Listener([](const JavaRef& result) {
                         return result ? ParseCompact(TextOf(Bridge().Call(result, "toString", {})))
                                       : ChatMessages{};
                       })});
      },
      "Requesting chat messages failed");
}

std::shared_ptr<ITaskOf<std::shared_ptr<AndroidChat>>> AndroidChatsManager::RequestChat(
    const std::string& id) {
  JavaRef manager = _manager;
  using ChatTask = AndroidTask<std::shared_ptr<AndroidChat>>;
  return ChatTask::Create(
      [=](ChatTask& task) {
        // The Java chat is kept by the chat object, so this listener does not release it.
        std::weak_ptr<ChatTask> weak = std::dynamic_pointer_cast<ChatTask>(task.shared_from_this());
        auto proxy = std::make_shared<AsyncTaskListenerProxyOf<std::shared_ptr<AndroidChat>>>(
            [weak](std::shared_ptr<AndroidChat> chat) {
              if (auto held = weak.lock()) held->FinishSuccessfully(std::move(chat));
            },
            [weak](std::string error) {
              if (auto held = weak.lock()) held->FinishUnsuccessfully(std::move(error));
            },
            [](const JavaRef& chat) { return chat ? std::make_shared<AndroidChat>(chat) : nullptr; }, false);
        task.Keep(proxy);
        Bridge().Call(manager, "queryChat", {id, Bridge().MakeProxy(proxy)});
      },
      "Chat info request failed");
}

}  // namespace ostrel::android
