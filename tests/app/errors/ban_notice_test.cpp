/*
 * Drives the networking error popup command with a made-up ban answer and watches what it asks of
 * the popup manager. Ban() wires a fresh command to the fixture's fakes and executes it; Popups
 * records what is queued and updated, and Clock stands still until a test moves it. A test looks
 * at the queued arguments first, then calls routines.Step() once per frame, since the notice is
 * refreshed by a routine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <typeindex>
#include <vector>

#include "app/errors/networking_error_popup_command.h"
#include "framework/events/notifier.h"
#include "generic/json/json.h"
#include "generic/routines/routine_executor.h"
#include "model/events/event_groups.h"
#include "model/networking/networking_exception.h"
#include "model/time/date_time_provider.h"
#include "ui/popups/info_popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app {
namespace {

class Popups final : public ui::IPopupManager {
 public:
  std::vector<std::shared_ptr<ui::InfoPopupArgs>> shown, updated;
  int closedAll = 0;
  bool AnyPopupVisible() const override { return !shown.empty(); }
  ui::Popup* OpenedPopup() const override { return nullptr; }
  void ClosePopup(std::type_index, bool, bool) override {}
  void CloseAllPopups() override { ++closedAll; }
  void EnqueueBlocker(ui::PopupBlocker&) override {}
  void Enqueue(std::type_index type, std::shared_ptr<ui::PopupArgs> args, std::function<void()>,
               bool) override {
    // ASSERT leaves only this method on a wrong popup type, so nothing is recorded and the test
    // then fails on the size of shown as well.
    ASSERT_EQ(type, std::type_index(typeid(ui::InfoPopup)));
    shown.push_back(std::dynamic_pointer_cast<ui::InfoPopupArgs>(args));
  }
  void Update(std::type_index type, std::shared_ptr<ui::PopupArgs> args) override {
    ASSERT_EQ(type, std::type_index(typeid(ui::InfoPopup)));
    updated.push_back(std::dynamic_pointer_cast<ui::InfoPopupArgs>(args));
  }
};

class Clock final : public model::IDateTimeProvider {
 public:
  generic::DateTime now = generic::DateTime::FromUnixSeconds(1'800'000'000);
  bool Initialized() const override { return true; }
  generic::DateTime OnlineSyncTime() const override { return now; }
  float GetTimeSinceSessionStart() const override { return 0; }
  float GetTimeSinceLoadComplete() const override { return 0; }
  generic::DateTime FirstSessionTime() const override { return now; }
  generic::DateTime StartSessionTime() const override { return now; }
};

struct BanNotice : ::testing::Test {
  // Popups and clock are declared before routines, so they are destroyed after it and outlive a
  // routine it may still hold.
  Popups popups;
  Clock clock;
  generic::RoutineRunner routines;
  framework::Notifier<model::INetworkingEvent> networking;
  framework::Notifier<framework::IGlobalEvent> global;

  // A ban answer of a reason whose ban ends in `seconds` of server time.
  void Ban(int reason, int seconds) {
    // This pointer ends with Ban(), yet the tests expect updates from later steps, so the
    // refreshing cannot count on the caller to keep the command.
    auto command = std::make_shared<ShowNetworkingErrorPopupCommand>();
    command->PopupManager = &popups;
    command->DateTimeProvider = &clock;
    command->RoutineExecutor = &routines;
    command->NetworkingNotifier = &networking;
    command->GlobalNotifier = &global;
    generic::Json data = generic::Json::MakeObject();
    data["reason"] = reason;
    // Both times come from the same clock, so the ban lasts exactly `seconds` from the server's
    // present.
    data["expires_at"] = clock.now.AddSeconds(seconds).ToString();
    data["backend_time"] = clock.now.ToString();
    auto failure =
        std::make_shared<model::NetworkingException>("banned", model::HttpMethod::UNKNOWN, "url", 451);
    failure->ServerErrorData = data;
    command->Execute(failure);
  }
};

TEST_F(BanNotice, ABrokenBuildKeepsItsNoticeOpenAndRefreshingWithTheStoreButton) {
  Ban(103, 60);
  ASSERT_EQ(popups.shown.size(), 1u);
  EXPECT_TRUE(popups.shown[0]->SkipClose);
  EXPECT_TRUE(popups.shown[0]->TryCloseLocked);
  EXPECT_TRUE(popups.shown[0]->ShowTerms);
  EXPECT_FALSE(popups.shown[0]->BackButton);
  ASSERT_TRUE(popups.shown[0]->ButtonClicked);
  for (int frame = 0; frame < 5; ++frame) routines.Step();
  // Five frames must bring at least five updates, and each has to carry SkipClose again.
  EXPECT_GE(popups.updated.size(), 5u);
  for (const auto& args : popups.updated) EXPECT_TRUE(args->SkipClose);
  EXPECT_EQ(popups.closedAll, 0);
}

TEST_F(BanNotice, TheNoticeFollowsTheServerClockAndUnlocksItsButtonWhenTheBanEnds) {
  Ban(3, 60);
  ASSERT_EQ(popups.shown.size(), 1u);
  const auto& first = popups.shown[0];
  EXPECT_TRUE(first->ButtonDisabled);
  EXPECT_FALSE(first->SkipClose);
  EXPECT_EQ(first->AvatarIconName, "UI_hero81");

  clock.now = clock.now.AddSeconds(30);
  routines.Step();
  ASSERT_FALSE(popups.updated.empty());
  EXPECT_TRUE(popups.updated.back()->ButtonDisabled);

  // 30 + 31 = 61 seconds of a ban of 60 have now passed, so this update frees the button; at 30 it
  // was still locked.
  clock.now = clock.now.AddSeconds(31);
  routines.Step();
  EXPECT_FALSE(popups.updated.back()->ButtonDisabled);
}

}  // namespace
}  // namespace orvik::app
