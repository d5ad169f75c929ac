// The titles and messages of local notifications, in the player's language.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "framework/container/dependent.h"
#include "generic/numbers/quad.h"
#include "model/notifications/local_notification.h"

namespace orvik::localization {
class ILocalization;
}

namespace orvik::features::notifications {

// One value a notification's text is made with: a localisation key or a text, a number, a flag, an amount.
using NotificationArg = std::variant<std::monostate, std::string, std::int32_t, bool, generic::Quad>;
using NotificationArgs = std::vector<NotificationArg>;

class ILocalNotificationsLocalization {
 public:
  virtual ~ILocalNotificationsLocalization() = default;
  // Throw std::out_of_range naming "type" for a type outside the enumeration.
  virtual std::string GetTitle(model::NotificationType type, const NotificationArgs& args) = 0;
  virtual std::string GetMessage(model::NotificationType type, const NotificationArgs& args) = 0;
};

class LocalNotificationsLocalization final : public ILocalNotificationsLocalization,
                                             public framework::IDependent {
 public:
  DEPENDENCY(localization::ILocalization, Localization);

  // The achievement messages, one drawn anew for each message.
  static constexpr const char* AchievementMessageKeys[] = {
      "LOCAL_NOTIFICATIONS_ACHIEVEMENT_UNLOCKED_MESSAGE_1_ANDROID",
      "LOCAL_NOTIFICATIONS_ACHIEVEMENT_UNLOCKED_MESSAGE_2_ANDROID",
      "LOCAL_NOTIFICATIONS_ACHIEVEMENT_UNLOCKED_MESSAGE_3_ANDROID"};

  std::string GetTitle(model::NotificationType type, const NotificationArgs& args) override;
  std::string GetMessage(model::NotificationType type, const NotificationArgs& args) override;

  // Fills "{0}", "{1}" from the values; a text that does not format with them stands as it is, with a
  // warning, so that one bad translation costs only its own placeholders.
  static std::string Fill(const std::string& text, const std::vector<std::string>& values);

 private:
  std::string Get(const std::string& key) const;
  // The localised text of the key in args[index]; empty when there is none.
  std::string Name(const NotificationArgs& args, std::size_t index) const;
  std::string Fmt(const std::string& key, const std::vector<std::string>& values) const {
    return Fill(Get(key), values);
  }
};

}  // namespace orvik::features::notifications
