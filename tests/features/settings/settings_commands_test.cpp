/*
 * Runs the notification command against a recording controller and a real notifier. Each pass
 * executes a fresh command, whose write and announcement are logged separately and compared at the
 * end.
 */
#include "features/settings/settings_commands.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "model/events/settings_events.h"
#include "model/notifications/local_notifications_controller.h"

namespace orvik::features::settings {
namespace {

class RecordingNotifications final : public model::ILocalNotificationsController {
 public:
  bool Enabled() const override { return enabled; }
  // Keeps each write in order, so a repeated or missing one shows in the final comparison.
  void SetEnabled(bool value) override {
    enabled = value;
    writes.push_back(value);
  }
  model::ILocalNotifications2& Notifications() override {
    throw std::logic_error("the setting needs no service");
  }
  void ResetNotifications() override {}

  bool enabled = true;
  std::vector<bool> writes;
};

TEST(ChangeNotificationsCommandTest, StoresTheChoiceBeforeAnnouncingIt) {
  framework::Notifier<model::ISettingsEvent> settings;
  RecordingNotifications notifications;
  std::vector<bool> announced;
  settings.Subscribe<model::SettingsEvents::NotificationSettingsChanged>(
      model::SettingsEvents::NotificationSettingsChanged::Handler::Closure([&](bool on) {
        // Checks the order from inside the announcement. Were the event sent first, the first pass
        // would find Enabled() still true while on is false.
        EXPECT_EQ(notifications.Enabled(), on);
        announced.push_back(on);
      }));
  for (bool on : {false, true}) {
    auto command = std::make_shared<ChangeNotificationsCommand>();
    command->SettingsNotifier = &settings;
    command->LocalNotifications = &notifications;
    command->Execute(on);
  }
  EXPECT_EQ(notifications.writes, (std::vector<bool>{false, true}));
  EXPECT_EQ(announced, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace orvik::features::settings
