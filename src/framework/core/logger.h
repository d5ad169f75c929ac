#pragma once

#include <string_view>

#include "generic/handlers/notification_list.h"

namespace orvik::framework {

// The framework's own messages, handed to whoever subscribed; without a subscriber a message is dropped.
class Logger {
 public:
  static void LogError(std::string_view message) { OnError.Raise(message); }
  static void LogWarning(std::string_view message) { OnWarning.Raise(message); }
  static void Log(std::string_view message) { OnInfo.Raise(message); }

  static inline generic::NotificationList<std::string_view> OnError;
  static inline generic::NotificationList<std::string_view> OnWarning;
  static inline generic::NotificationList<std::string_view> OnInfo;
};

}  // namespace orvik::framework
