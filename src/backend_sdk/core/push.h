#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend_sdk/core/task.h"

namespace ostrel {

// Told the payload of the push notification that started the app.
class IPushNotificationListener {
 public:
  virtual ~IPushNotificationListener() = default;
  virtual void OnNotificationReceived(const std::map<std::string, std::string>& message) = 0;
};

// The device's push registration and the channels it is subscribed to.
class IPushManager {
 public:
  virtual ~IPushManager() = default;
  virtual std::vector<std::string> ChannelsSubscribed() const = 0;
  // The listener, when given, must outlive the task; it hears the starting notification, if any.
  virtual std::shared_ptr<ITask> Init(const std::string& senderId, std::optional<std::string> smallIcon,
                                      std::optional<std::string> largeIcon, std::optional<std::string> title,
                                      std::optional<std::string> sound,
                                      IPushNotificationListener* listener) = 0;
  virtual std::shared_ptr<ITask> Subscribe(const std::vector<std::string>& channels) = 0;
  virtual std::shared_ptr<ITask> Unsubscribe(const std::vector<std::string>& channels) = 0;
};

// `Init` with no icons, title or sound.
inline std::shared_ptr<ITask> Init(IPushManager& push, const std::string& senderId,
                                   IPushNotificationListener* listener) {
  return push.Init(senderId, std::nullopt, std::nullopt, std::nullopt, std::nullopt, listener);
}

}  // namespace ostrel
