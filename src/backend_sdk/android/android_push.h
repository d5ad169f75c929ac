#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend_sdk/android/listener_proxies.h"
#include "backend_sdk/core/push.h"

namespace ostrel::android {

// push.SubscribeUnsubscribeListener: the end of one subscribe or unsubscribe call.
class SubscribeUnsubscribeListenerProxy final : public OstrelJavaProxy {
 public:
  SubscribeUnsubscribeListenerProxy(std::function<void()> onSuccess, std::function<void(std::string)> onFail)
      : OstrelJavaProxy("push.SubscribeUnsubscribeListener", true),
        _onSuccess(std::move(onSuccess)),
        _onFail(std::move(onFail)) {}

 protected:
  std::optional<std::function<void()>> GetCallback(const std::string& method, const JavaArgs& args) override;
  std::string Name() const override { return "SubscribeUnsubscribeListenerProxy"; }

 private:
  std::function<void()> _onSuccess;
  std::function<void(std::string)> _onFail;
};

// The Android library's push agent: registration, channels, and the notification that started the app.
class AndroidPushManager final : public IPushManager {
 public:
  explicit AndroidPushManager(JavaRef manager);

  std::vector<std::string> ChannelsSubscribed() const override;
  // The listener, when given, must outlive the task; it hears the starting notification, if any.
  std::shared_ptr<ITask> Init(const std::string& senderId, std::optional<std::string> smallIcon,
                              std::optional<std::string> largeIcon, std::optional<std::string> title,
                              std::optional<std::string> sound, IPushNotificationListener* listener) override;
  std::shared_ptr<ITask> Subscribe(const std::vector<std::string>& channels) override;
  std::shared_ptr<ITask> Unsubscribe(const std::vector<std::string>& channels) override;
  std::string GetPushNotificationMessage() const;
  bool WasStartedByPush() const;

  // A notification payload as texts: text values as they are, others in their JSON form. Throws
  // XelException for a payload that is not a JSON object.
  static std::map<std::string, std::string> ReadNotification(const std::string& payload);

 private:
  std::shared_ptr<ITask> Change(const char* method, std::vector<std::string> channels);
  void OnInitCompleted(ITask& task);

  JavaRef _manager;
  IPushNotificationListener* _listener = nullptr;
};

}  // namespace ostrel::android
