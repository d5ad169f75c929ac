#include <gtest/gtest.h>

#include "app/shell/dialog_fit_check.h"
#include "app/shell/play_session.h"
#include "features/notifications/permissions_checker.h"
#include "model/notifications/local_notifications_controller.h"
#include "model/notifications/local_notifications_service.h"
#include "net/session/online_controller.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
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
  void ThirdSession(glm::ivec2 screen = Landscape) {
    for (int session = 0; session < 2; ++session) {
      ASSERT_NO_FATAL_FAILURE(Launch(screen));
      ASSERT_NO_FATAL_FAILURE(Stop());
    }
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
  }
  bool Asked() {
    for (auto* label : UiRoot().GetComponentsInChildren<platform::Label>())
      if (label->Text() == "News from the Delve" && label->OwnerNode().ActiveInHierarchy()) return true;
    return false;
  }
  // Waits for the question as long as it could be on its way: the checker decides at the login, then
  // waits for a quiet moment of play. True when it was put.
  bool AskedAfterTheLogin() {
    if (!Answered()) return Asked();
    auto* checker = Find<features::notifications::NotificationsPermissionsChecker>();
    (void)Await([&] { return !checker->Asking() || Asked(); }, 10);
    return Asked();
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
  EXPECT_FALSE(AskedAfterTheLogin()) << "level 10 is not yet asked";
  ASSERT_NO_FATAL_FAILURE(Stop());

  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(11));
  FirstSessionNext();
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(container->Resolve<net::IOnlineController>()->SessionsCounter(), 1);
  // Half a second of play on, the question is not put yet: the time is what is held, not a wait.
  Frames(15);
  EXPECT_FALSE(Asked()) << "the question waits a second";
  ASSERT_TRUE(Await([&] { return Asked(); }, 10)) << "level 11 is asked";
  ASSERT_TRUE(Settled());
  Press(Captioned(UiRoot(), "Tell Me"));
  EXPECT_TRUE(Await([&] { return !Asked(); }, 5));
  EXPECT_EQ(Prefs().GetInt(NotificationsPermissionsChecker::RequestedKey, 0), 1);
}

TEST_F(NotificationPermissionPlay, AYesPutsTheDevicesQuestionOnceAndForAll) {
  ASSERT_NO_FATAL_FAILURE(ThirdSession());
  ASSERT_TRUE(Await([&] { return Asked(); }, 10)) << "the popup comes shortly after the login";
  ASSERT_TRUE(Settled());
  Press(Captioned(UiRoot(), "Tell Me"));
  EXPECT_TRUE(Await([&] { return !Asked(); }, 5));
  EXPECT_EQ(Prefs().GetInt(NotificationsPermissionsChecker::RequestedKey, 0), 1);
  auto* notifications = container->Resolve<model::ILocalNotificationsController>();
  EXPECT_TRUE(notifications->Notifications().PermissionsRequested()) << "the device was asked";
  EXPECT_TRUE(notifications->Enabled());

  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_FALSE(AskedAfterTheLogin());
}

TEST_F(NotificationPermissionPlay, BackSwitchesNotificationsOffAndThePopupStaysAway) {
  ASSERT_NO_FATAL_FAILURE(ThirdSession());
  ASSERT_TRUE(Await([&] { return Asked(); }, 10));
  ASSERT_TRUE(Settled());
  Press(Captioned(UiRoot(), "No, Thanks"));
  EXPECT_TRUE(Await([&] { return !Asked(); }, 5));
  EXPECT_EQ(Prefs().GetInt(model::ILocalNotificationsController::EnabledKey, 1), 0);
  EXPECT_FALSE(Prefs().HasKey(NotificationsPermissionsChecker::RequestedKey));

  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_FALSE(AskedAfterTheLogin());
}

// The question comes over the game screen in both layouts, where the tall one's start left the fight's
// overlay its current view and the question waited for ever, and stands in the middle of the screen as
// tall as its title, its word beside the bell and its two answers.
class NotificationQuestionLayouts : public NotificationPermissionPlay,
                                    public ::testing::WithParamInterface<bool> {};

TEST_P(NotificationQuestionLayouts, TheQuestionStandsInTheMiddleAsTallAsItsWord) {
  const glm::ivec2 screen = GetParam() ? Landscape : Portrait;
  ASSERT_NO_FATAL_FAILURE(ThirdSession(screen));
  ASSERT_TRUE(Await([&] { return Asked(); }, 10))
      << "the popup comes shortly after the login, over the tall game screen as over the wide one";
  ASSERT_TRUE(Settled());
  Save(GetParam() ? "notification_question_wide" : "notification_question_tall");
  platform::Node* title = nullptr;
  for (auto* label : UiRoot().GetComponentsInChildren<platform::Label>())
    if (label->Text() == "News from the Delve" && label->OwnerNode().ActiveInHierarchy())
      title = &label->OwnerNode();
  ASSERT_TRUE(title != nullptr && title->Parent() != nullptr);
  platform::Node& box = *title->Parent();
  ASSERT_EQ(box.ChildCount(), 4U) << "its ground, title, word and answers";
  const platform::Rect place = platform::RectTransform::Of(box).WorldBounds();
  EXPECT_NEAR(place.Center().x, static_cast<float>(screen.x) / 2, 2) << "in the middle across";
  EXPECT_NEAR(place.Center().y, static_cast<float>(screen.y) / 2, 2) << "in the middle up and down";
  EXPECT_GE(place.x, 0.0F);
  EXPECT_LE(place.Right(), static_cast<float>(screen.x));
  testing::ExpectTheDialogAsTallAsItShows(box, box.Child(1), {&box.Child(2)}, box.Child(3), "the question");
  Press(Captioned(UiRoot(), "No, Thanks"));
  EXPECT_TRUE(Await([&] { return !Asked(); }, 5));
}

INSTANTIATE_TEST_SUITE_P(Layouts, NotificationQuestionLayouts, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::app
