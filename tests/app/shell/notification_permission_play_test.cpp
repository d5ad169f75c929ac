#include <gtest/gtest.h>

#include "app/shell/play_session.h"
#include "features/notifications/permissions_checker.h"
#include "model/notifications/local_notifications_controller.h"
#include "model/notifications/local_notifications_service.h"
#include "net/session/online_controller.h"
#include "platform/canvas/label.h"
#include "platform/storage/folders.h"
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
  // The device counts its sessions: the next start is its first again.
  void FirstSessionNext() {
    platform::Preferences prefs(platform::Folders::UnderRoot(root).PreferencesFile());
    (void)prefs.Load();
    prefs.SetInt(net::OnlineController::SessionCounterKey, 0);
    (void)prefs.Save();
    Prefs().SetInt(net::OnlineController::SessionCounterKey, 0);
  }
};

// In the device's first session the question waits for level 11: a player at level 10 is not asked,
// one at level 11 is, a second after the login, and a yes is kept.
TEST_F(NotificationPermissionPlay, TheFirstSessionAsksFromLevel11) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(10));
  FirstSessionNext();
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(container->Resolve<net::IOnlineController>()->SessionsCounter(), 1);
  Frames(150);
  EXPECT_FALSE(Asked()) << "level 10 is not yet asked";
  ASSERT_NO_FATAL_FAILURE(Stop());

  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(11));
  FirstSessionNext();
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(container->Resolve<net::IOnlineController>()->SessionsCounter(), 1);
  Frames(15);
  EXPECT_FALSE(Asked()) << "the question waits a second";
  ASSERT_TRUE(Await([&] { return Asked(); }, 10)) << "level 11 is asked";
  Frames(Settle);
  Press(Captioned(UiRoot(), "Tell Me"));
  EXPECT_TRUE(Await([&] { return !Asked(); }, 5));
  EXPECT_EQ(Prefs().GetInt(NotificationsPermissionsChecker::RequestedKey, 0), 1);
}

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
