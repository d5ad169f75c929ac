/*
 * Wraps the Java library's chats in C++ objects whose requests are tasks. A request's start step
 * calls the Java object with a listener, which converts the Java answer into the value the task
 * ends with. Message lists arrive as compact JSON text and share one parser, while a chat's
 * description is read getter by getter. Sending has a task of its own that remembers the message
 * id, so a repeated start sends under the same id. The listener proxies built here refer to their
 * tasks weakly, so a late answer for a dropped task does nothing.
 */
#include "backend_sdk/android/android_chats.h"

#include "backend_sdk/android/android_helper.h"
#include "backend_sdk/android/listener_proxies.h"
#include "backend_sdk/core/json_utils.h"
#include "backend_sdk/core/log.h"
#include "backend_sdk/core/url_helper.h"
#include "generic/text/parsing.h"

namespace ostrel::android {

using orvik::generic::Json;

namespace {

// An absent id becomes a null reference. Otherwise a new Java object is made, which StartTask and
// DeleteUnsent release after their call.
JavaRef MessageId(const std::optional<Guid>& id) {
  if (!id) return nullptr;
  return Bridge().NewObject("chats.ChatMessageId", {id->ToString()});
}

// The Java date is released here, after the conversion that still needs it. A null date is
// converted too and only skips the release.
orvik::generic::DateTime ReadDate(const JavaRef& chat, const char* method) {
  JavaRef date = ObjectOf(Bridge().Call(chat, method, {}));
  orvik::generic::DateTime value = AndroidHelper::ConvertDateTime(date);
  if (date) Bridge().Release(date);
  return value;
}

}  // namespace

// A non-empty keepId is used in place of asking Java for the id. RequestInfo passes the id it
// already has, while the constructor passes none and reads it.
ChatInfoBase AndroidChat::ReadInfo(const JavaRef& chat, const std::string& keepId) {
  ChatInfoBase info;
  info.SetId(keepId.empty() ? TextOf(Bridge().Call(chat, "getId", {})) : keepId);
  JavaValue subject = Bridge().Call(chat, "getSubject", {});
  // Without a string from Java the subject stays as ChatInfoBase initialises it.
  if (std::holds_alternative<std::string>(subject)) info.SetSubject(TextOf(subject));
  info.SetOnlineUsersCount(IntOf(Bridge().Call(chat, "getOnlineUsersCount", {})));
  info.SetCreationDate(ReadDate(chat, "getCreationDate"));
  info.SetModificationDate(ReadDate(chat, "getModificationDate"));
  info.SetIsPrivate(BoolOf(Bridge().Call(chat, "isPrivate", {})));
  return info;
}

// Strict about keys, lenient about most values: one entry without a text "i", or without "s" or
// "t", rejects the whole list, while an unreadable time or state falls back to a default.
ChatMessages AndroidChat::ParseCompact(const std::string& text) {
  Json list = orvik::generic::ParseJson(text);
  if (!list.IsArray()) throw XelException("The message list is not an array");
  ChatMessages messages;
  for (const Json& item : list.AsArray()) {
    const std::string* id = item["i"].IfString();
    if (id == nullptr || !item.Contains("s") || !item.Contains("t"))
      throw XelException("A chat message lacks a key");
    auto message = std::make_shared<ChatMessageBase>();
    message->SetId(Guid::Parse(*id));
    message->SetMessage(JsonUtils::GetOptString(item, "s"));
    // A time that is not text, or that TryParse rejects, becomes a default DateTime, so the
    // message is still listed.
    const std::string* time = item["t"].IfString();
    message->SetTimestamp(time
                              ? orvik::generic::DateTime::TryParse(*time).value_or(orvik::generic::DateTime())
                              : orvik::generic::DateTime());
    // The state is expected as text: "2" gives 2, while a JSON number 2, a missing "r" or text
    // that is no integer gives 0.
    const std::string* state = item["r"].IfString();
    message->SetTranslationState(state ? orvik::generic::try_parse::ToInt(*state).value_or(0) : 0);
    message->SetTranslation(JsonUtils::GetOptString(item, "q"));
    messages.push_back(std::move(message));
  }
  return messages;
}

// _chat is declared before _info and so is initialised first. ReadInfo has to use the member,
// because the parameter has been moved from by then.
AndroidChat::AndroidChat(JavaRef chat)
    : _chat(std::move(chat)), _info(std::make_shared<ChatInfoBase>(ReadInfo(_chat))) {}

// Without a bridge there is nothing to release the Java object through, so the release is skipped.
AndroidChat::~AndroidChat() {
  if (_chat && HasBridge()) Bridge().Release(_chat);
}

// The task ends with the chat's own _info object, not a copy, so its result and Info() show the
// same fields. The callbacks hold the chat strongly, which keeps _info alive until they are gone.
std::shared_ptr<ITaskOf<std::shared_ptr<IChatInfo>>> AndroidChat::RequestInfo() {
  auto self = shared_from_this();
  using InfoTask = AndroidTask<std::shared_ptr<IChatInfo>>;
  return InfoTask::Create(
      [self](InfoTask& task) {
        // Weak, because the task keeps the proxy and the proxy keeps these callbacks; a strong
        // pointer would close a cycle.
        std::weak_ptr<InfoTask> weak = std::dynamic_pointer_cast<InfoTask>(task.shared_from_this());
        // Copied before the call, so that the reader below needs no access to _info from the
        // library's thread.
        std::string id = self->_info->Id();
        // The fields are read on the library's thread and copied into the chat's own description on
        // the main thread, where it is read; the id never changes.
        auto proxy = std::make_shared<AsyncTaskListenerProxyOf<ChatInfoBase>>(
            [weak, self](ChatInfoBase info) {
              auto held = weak.lock();
              if (!held) return;
              // Updated before the task finishes, so that whoever waits for the task already sees
              // the new fields. If the task is gone, the description stays as it was.
              self->_info->UpdateFrom(info);
              held->FinishSuccessfully(self->_info);
            },
            [weak](std::string error) {
              if (auto held = weak.lock()) held->FinishUnsuccessfully(std::move(error));
            },
            [id](const JavaRef& chat) {
              // ReadInfo calls getters on the chat at once, so a null one is stopped here.
              if (!chat) throw XelException("The library gave no chat");
              return ReadInfo(chat, id);
            });
        task.Keep(proxy);
        Bridge().Call(self->_chat, "queryInfo", {Bridge().MakeProxy(proxy)});
      },
      "Requesting chat info failed");
}

std::shared_ptr<ITaskOf<ChatMessages>> AndroidChat::RequestMessages(bool forward, int limit,
                                                                    std::optional<std::string> locale,
                                                                    std::optional<Guid> fromMessage,
                                                                    std::optional<Guid> tillMessage) {
  // Thrown straight to the caller, before a task exists. The smallest accepted limit is 1.
  if (limit < 1) throw std::invalid_argument("Value of 'limit' must be a great than 0");
  JavaRef chat = _chat;
  return AndroidTask<ChatMessages>::Create(
      [=](AndroidTask<ChatMessages>& task) {
        JavaValue javaLocale = locale ? JavaValue(*locale) : JavaValue();
        // Absent message ids go to Java as null. A null answer gives an empty list; any other is
        // turned into text by its own toString and parsed.
        Bridge().Call(chat, "queryMessages",
                      {forward, static_cast<std::int32_t>(limit), javaLocale, MessageId(fromMessage),
                       MessageId(tillMessage), task.Listener([](const JavaRef& result) {
                         return result ? ParseCompact(TextOf(Bridge().Call(result, "toString", {})))
                                       : ChatMessages{};
                       })});
      },
      "Requesting chat messages failed");
}

std::shared_ptr<ITaskOf<ChatMessages>> AndroidChat::RequestMessages(const std::vector<Guid>& ids,
                                                                    std::optional<std::string> locale) {
  // The parameters keep this order: locale "en" with ids A and B gives locale=en, ids[]=A,
  // ids[]=B. An empty id list adds no ids[] entry.
  UrlHelper::Parameters pairs;
  if (locale) pairs.emplace_back("locale", *locale);
  for (const Guid& id : ids) pairs.emplace_back("ids[]", id.ToString());
  std::string query = UrlHelper::AddParametersToUrl("", pairs);
  JavaRef chat = _chat;
  // Only the finished query text is captured, so the caller's id vector need not outlive this
  // call.
  return AndroidTask<ChatMessages>::Create(
      [chat, query](AndroidTask<ChatMessages>& task) {
        Bridge().Call(chat, "refreshMessages",
                      {query, task.Listener([](const JavaRef& result) {
                         return result ? ParseCompact(TextOf(Bridge().Call(result, "toString", {})))
                                       : ChatMessages{};
                       })});
      },
      "Requesting chat messages failed");
}

std::shared_ptr<ITaskOf<std::vector<SendMessageTaskPtr>>> AndroidChat::RequestUnsent() {
  using Unsent = std::vector<SendMessageTaskPtr>;
  JavaRef chat = _chat;
  return AndroidTask<Unsent>::Create(
      [chat](AndroidTask<Unsent>& task) {
        // Each element is rebuilt as a send task that has already failed. A null list, or a
        // toArray result that is no object array, gives an empty vector.
        Bridge().Call(chat, "queryUnsent", {task.Listener([chat](const JavaRef& list) {
                        Unsent unsent;
                        if (!list) return unsent;
                        JavaValue elements = Bridge().Call(list, "toArray", {});
                        const auto* objects = std::get_if<std::vector<JavaRef>>(&elements);
                        if (objects == nullptr) return unsent;
                        for (const JavaRef& element : *objects) {
                          std::optional<int> expiresIn;
                          // The expiry is a boxed Java number, so null can stand for no expiry; a
                          // value is unwrapped with intValue.
                          if (JavaRef boxed = ObjectOf(Bridge().Call(element, "getExpiresIn", {}))) {
                            expiresIn = IntOf(Bridge().Call(boxed, "intValue", {}));
                          }
                          std::string message = TextOf(Bridge().Call(element, "getMessage", {}));
                          JavaRef id = ObjectOf(Bridge().Call(element, "getId", {}));
                          Guid messageId = Guid::Parse(TextOf(Bridge().Call(id, "toString", {})));
                          auto kept =
                              std::make_shared<AndroidSendMessageTask>(chat, message, expiresIn, messageId);
                          // Ended without being started, as a temporary failure. Its id is already
                          // set, so a later StartTask takes the branch that sends the id along.
                          kept->FinishUnsuccessfully("Unsent", true);
                          unsent.push_back(std::move(kept));
                          // Released last: the task has copies of the text, expiry and id and does
                          // not use the element.
                          Bridge().Release(element);
                        }
                        return unsent;
                      })});
      },
      "Requesting unsent chat messages failed");
}

SendMessageTaskPtr AndroidChat::SendMessage(const std::string& message,
                                            std::optional<std::int32_t> expiresIn) {
  auto task = std::make_shared<AndroidSendMessageTask>(_chat, message, expiresIn);
  // Set before Start, because StartTask can already fail inside that call. The returned task may
  // therefore be finished.
  task->SetLogErrorMessage("Sending of chat message failed");
  task->Start();
  return task;
}

void AndroidChat::DeleteUnsent(std::optional<Guid> messageId) {
  JavaRef id = MessageId(messageId);
  Bridge().Call(_chat, "deleteUnsent", {id});
  if (id) Bridge().Release(id);
}

// Runs again for a repeated send and makes a new listener each time. Whether _messageId is set
// decides between a first send, which receives an id, and a repeat, which passes it.
void AndroidSendMessageTask::StartTask() {
  auto self = std::dynamic_pointer_cast<AndroidSendMessageTask>(shared_from_this());
  _listener = std::make_shared<SendMessageListenerProxy>(self);
  try {
    JavaRef listener = Bridge().MakeProxy(_listener);
    if (!_messageId) {
      // The expiry goes last and only when present, so Java gets (message, listener) or (message,
      // listener, expiry).
      JavaArgs args{_message, listener};
      if (_expiresIn) args.emplace_back(static_cast<std::int32_t>(*_expiresIn));
      JavaRef id = ObjectOf(Bridge().Call(_chat, "send", args));
      if (!id) throw XelException("The library gave the message no id");
      // Stored as soon as the first send returns. If that send throws, _messageId stays empty and
      // the next start is a first send again.
      _messageId = Guid::Parse(TextOf(Bridge().Call(id, "toString", {})));
      Bridge().Release(id);
    } else {
      // Qualified because the member function MessageId() hides the free function of that name
      // here.
      JavaRef id = ::ostrel::android::MessageId(_messageId);
      JavaArgs args{_message, id, listener};
      if (_expiresIn) args.emplace_back(static_cast<std::int32_t>(*_expiresIn));
      Bridge().Call(_chat, "send", args);
      if (id) Bridge().Release(id);
    }
  } catch (const std::exception& e) {
    // A send that cannot be handed over still ends, and may be tried again.
    FinishUnsuccessfully(e.what(), true);
  }
}

// The Java arguments are read now; the returned function carries only copies and a weak task.
// Other method names give nullopt.
std::optional<std::function<void()>> SendMessageListenerProxy::GetCallback(const std::string& method,
                                                                           const JavaArgs& args) {
  auto weak = _task;
  if (method == "onTaskSucceeded") {
    return [weak] {
      if (auto task = weak.lock()) task->FinishSuccessfully(Nothing{});
    };
  }
  if (method == "onTaskFailed") {
    std::string message = FailureText(args);
    // A failure counts as temporary unless the second argument says otherwise. That may be a plain
    // bool or a boxed one: a boxed false gives false, a null or missing one leaves true.
    bool temporary = true;
    if (args.size() > 1) {
      if (const bool* flag = std::get_if<bool>(&args[1])) {
        temporary = *flag;
      } else if (JavaRef boxed = ObjectOf(args[1])) {
        temporary = BoolOf(Bridge().Call(boxed, "booleanValue", {}));
      }
    }
    return [weak, message, temporary] {
      if (auto task = weak.lock()) task->FinishUnsuccessfully(message, temporary);
    };
  }
  return std::nullopt;
}

std::shared_ptr<ITaskOf<ChatPtr>> AndroidChatsManager::RequestChat(const std::string& id) {
  JavaRef manager = _manager;
  using ChatTask = AndroidTask<ChatPtr>;
  return ChatTask::Create(
      [=](ChatTask& task) {
        // The Java chat is kept by the chat object, so this listener does not release it.
        std::weak_ptr<ChatTask> weak = std::dynamic_pointer_cast<ChatTask>(task.shared_from_this());
        // The reader lambda builds the AndroidChat, whose constructor also reads the description
        // through Java calls. A null answer becomes a null pointer instead.
        auto proxy = std::make_shared<AsyncTaskListenerProxyOf<std::shared_ptr<AndroidChat>>>(
            [weak](std::shared_ptr<AndroidChat> chat) {
              if (auto held = weak.lock()) held->FinishSuccessfully(std::move(chat));
            },
            [weak](std::string error) {
              if (auto held = weak.lock()) held->FinishUnsuccessfully(std::move(error));
            },
            [](const JavaRef& chat) { return chat ? std::make_shared<AndroidChat>(chat) : nullptr; }, false);
        // The task holds the proxy from here on, since the local pointer ends with this lambda.
        task.Keep(proxy);
        Bridge().Call(manager, "queryChat", {id, Bridge().MakeProxy(proxy)});
      },
      "Chat info request failed");
}

}  // namespace ostrel::android
