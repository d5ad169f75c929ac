#include "backend_sdk/android/android_push.h"

#include "backend_sdk/core/log.h"
#include "generic/json/json.h"

namespace ostrel::android {

namespace {

JavaValue OptionalText(const std::optional<std::string>& text) {
  return text ? JavaValue(*text) : JavaValue();
}

}  // namespace

std::optional<std::function<void()>> SubscribeUnsubscribeListenerProxy::GetCallback(const std::string& method,
                                                                                    const JavaArgs& args) {
  Log::Debug("Invoke: " + method);
  if (method == "onOperationSucceeded") {
    auto onSuccess = _onSuccess;
    return [onSuccess] { onSuccess(); };
  }
  if (method == "onOperationFailed") {
    // The error is the second argument; the first names the operation.
    std::string message = args.size() > 1 ? FailureText(JavaArgs{args[1]}) : std::string();
    auto onFail = _onFail;
    return [onFail, message] { onFail(message); };
  }
  return std::nullopt;
}

AndroidPushManager::AndroidPushManager(JavaRef manager) : _manager(std::move(manager)) {
  if (!_manager) Log::Error("PushManager: manager=null");
}

std::vector<std::string> AndroidPushManager::ChannelsSubscribed() const {
  JavaValue channels = Bridge().Call(_manager, "getChannels", {});
  const auto* texts = std::get_if<std::vector<std::string>>(&channels);
  return texts ? *texts : std::vector<std::string>{};
}

std::shared_ptr<ITask> AndroidPushManager::Init(
    const std::string& senderId, std::optional<std::string> smallIcon, std::optional<std::string> largeIcon,
    std::optional<std::string> title, std::optional<std::string> sound, IPushNotificationListener* listener) {
  _listener = listener;
  JavaRef manager = _manager;
  auto task = AndroidTask<Nothing>::Create([=](AndroidTask<Nothing>& self) {
    Bridge().Call(manager, "init",
                  {senderId, OptionalText(smallIcon), OptionalText(largeIcon), OptionalText(title),
                   OptionalText(sound), self.VoidListener()});
  });
  task->NotifyWhenFinished([this](ITask& finished) { OnInitCompleted(finished); });
  return task;
}

void AndroidPushManager::OnInitCompleted(ITask& task) {
  if (!task.Success() || _listener == nullptr || !WasStartedByPush()) return;
  std::map<std::string, std::string> message;
  try {
    message = ReadNotification(GetPushNotificationMessage());
  } catch (const std::exception& e) {
    Log::Error(std::string("The starting notification does not read: ") + e.what());
    return;
  }
  _listener->OnNotificationReceived(message);
}

std::map<std::string, std::string> AndroidPushManager::ReadNotification(const std::string& payload) {
  orvik::generic::Json json = orvik::generic::ParseJson(payload);
  if (!json.IsObject()) throw XelException("The notification is not a JSON object");
  std::map<std::string, std::string> message;
  for (const auto& [key, value] : json.AsObject()) {
    const std::string* text = value.IfString();
    message[key] = text ? *text : orvik::generic::WriteJson(value);
  }
  return message;
}

std::shared_ptr<ITask> AndroidPushManager::Subscribe(const std::vector<std::string>& channels) {
  return Change("subscribe", channels);
}

std::shared_ptr<ITask> AndroidPushManager::Unsubscribe(const std::vector<std::string>& channels) {
  return Change("unsubscribe", channels);
}

std::shared_ptr<ITask> AndroidPushManager::Change(const char* method, std::vector<std::string> channels) {
  JavaRef manager = _manager;
  std::string name = method;
  return AndroidTask<Nothing>::Create([manager, name, channels](AndroidTask<Nothing>& task) {
    std::weak_ptr<AndroidTask<Nothing>> weak =
        std::dynamic_pointer_cast<AndroidTask<Nothing>>(task.shared_from_this());
    auto proxy = std::make_shared<SubscribeUnsubscribeListenerProxy>(
        [weak] {
          if (auto held = weak.lock()) held->FinishSuccessfully(Nothing{});
        },
        [weak](std::string error) {
          if (auto held = weak.lock()) held->FinishUnsuccessfully(std::move(error));
        });
    task.Keep(proxy);
    Bridge().Call(manager, name, {channels, Bridge().MakeProxy(proxy)});
  });
}

std::string AndroidPushManager::GetPushNotificationMessage() const {
  return TextOf(Bridge().Call(_manager, "getPushNotificationMessage", {}));
}

bool AndroidPushManager::WasStartedByPush() const {
  return BoolOf(Bridge().Call(_manager, "wasStartedByPush", {}));
}

}  // namespace ostrel::android
