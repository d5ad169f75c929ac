#include <gtest/gtest.h>

#include "app/shell/play_session.h"
#include "features/notifications/permissions_checker.h"
#include "model/notifications/local_notifications_controller.h"
#include "model/notifications/local_notifications_service.h"
#include "platform/canvas/label.h"
#include "platform/storage/preferences.h"

namespace orvik::app {
namespace {

using features::notifications::NotificationsPermissionsChecker;

// The player is asked once, from the third session on at any level, whether the game may post
// notifications; the answer is kept on the device.
class NotificationPermissionPlay : public testing::PlaySession {
 protected:
  NotificationPermissionPlay() { notificationsQuestionPut = false; }
  void ThirdSession() {
    for (int session = 0; session < 2; ++session) {
      ASSERT_NO_FATAL_FAILURE(Launch());
      ASSERT_NO_FATAL_FAILURE(Stop());
    }
    ASSERT_NO_FATAL_FAILURE(Launch());
  }
  bool Asked() {
    for (auto* label : UiRoot().GetComponentsInChildren<platform::Label>())
      if (label->Text() == "News from the Delve" && label->OwnerNode().ActiveInHierarchy()) return true;
    return false;
  }
  platform::Preferences& Prefs() { return platform::Preferences::Shared(); }
};

TEST_F(NotificationPermissionPlay, AYesPutsTheDevicesQuestionOnceAndForAll) {
  ASSERT_NO_FATAL_FAILURE(ThirdSession());
  ASSERT_TRUE(Await([&] { return Asked(); }, 10)) << "the popup comes shortly after the login";
  Frames(Settle);
  Press(Captioned(UiRoot(), "Tell Me"));
  EXPECT_TRUE(Await([&] { return !Asked(); }, 5));
  EXPECT_EQ(Prefs().GetInt(NotificationsPermissionsChecker::RequestedKey, 0), 1);
  auto* notifications = container->Resolve<model::ILocalNotificationsController>();
  EXPECT_TRUE(notifications->Notifications().PermissionsRequested()) << "the device was asked";
  EXPECT_TRUE(notifications->Enabled());

  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  Frames(150);
  EXPECT_FALSE(Asked());
}

TEST_F(NotificationPermissionPlay, BackSwitchesNotificationsOffAndThePopupStaysAway) {
  ASSERT_NO_FATAL_FAILURE(ThirdSession());
  ASSERT_TRUE(Await([&] { return Asked(); }, 10));
  Frames(Settle);
  Press(Captioned(UiRoot(), "No, Thanks"));
  EXPECT_TRUE(Await([&] { return !Asked(); }, 5));
  EXPECT_EQ(Prefs().GetInt(model::ILocalNotificationsController::EnabledKey, 1), 0);
  EXPECT_FALSE(Prefs().HasKey(NotificationsPermissionsChecker::RequestedKey));

  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  Frames(150);
  EXPECT_FALSE(Asked());
}

}  // namespace
}  // namespace orvik::app
