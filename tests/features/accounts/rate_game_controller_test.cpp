/*
 * Follows the rating prompt through RateGameController: when a try leaves a popup pending, what
 * showing one records, and what each answer to it does. TryToShowRateGamePopup applies the
 * conditions and only marks a popup as pending, while ShowRateGamePopup queues one directly. The
 * decision rests on the counts per place in the player profile and on the last show time in the
 * shared preferences. Preferences, platform, store opener and routine clock are shared by the
 * whole process, so the fixture sets them before each test and puts them back after it.
 */
#include "features/accounts/rate_game_controller.h"

#include <gtest/gtest.h>

#include <typeindex>
#include <vector>

#include "../../core/support/fake_gameplay.h"
#include "config/bank/bank_item_info.h"
#include "engine/preferences/cached_preferences.h"
#include "engine/split/platform_split.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_clock.h"
#include "generic/time/clock.h"
#include "model/events/bank_events.h"
#include "model/events/stat_events.h"
#include "model/gameplay/game_mode.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/profiles/player_profiles.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/popups/rate_game_popup.h"

namespace orvik::features::accounts {
namespace {

using generic::DateTime;
using generic::TimeSpan;

// Keeps the arguments of rating popups so that a test can press their buttons by calling OnOk or
// OnBack. Nothing leaves the queue, so after the first rating popup AnyPopupVisible stays true.
struct QueuedPopups final : ui::IPopupManager {
  bool AnyPopupVisible() const override { return !queued.empty(); }
  ui::Popup* OpenedPopup() const override { return nullptr; }
  void ClosePopup(std::type_index, bool, bool) override {}
  void CloseAllPopups() override {}
  void EnqueueBlocker(ui::PopupBlocker&) override {}
  void Enqueue(std::type_index type, std::shared_ptr<ui::PopupArgs> args, std::function<void()>,
               bool) override {
    if (type == std::type_index(typeid(ui::RateGameUIPopup)))
      queued.push_back(std::dynamic_pointer_cast<ui::RateGameUIPopupArgs>(args));
  }
  void Update(std::type_index, std::shared_ptr<ui::PopupArgs>) override {}
  std::vector<std::shared_ptr<ui::RateGameUIPopupArgs>> queued;
};

class RateGameTest : public ::testing::Test {
 protected:
  // The key is deleted so that a time left by an earlier test cannot hold a prompt back.
  // OnInjected comes last, after every dependency has been assigned.
  void SetUp() override {
    engine::SplitBase::SetPlatform(engine::Platform::GPlay);
    engine::PlayerPrefsWithCache::Shared().DeleteKey(RateGameController::Key);
    generic::SetRoutineClock(&routineClock);
    RateGameController::SetStoreOpener([this](const std::string& url) { opened.push_back(url); });
    stats.Please<model::StatEvents::RateGame>(true, this, &RateGameTest::OnRateGame);
    controller.BankNotifier = &bank;
    controller.StatNotifier = &stats;
    controller.PopupManager = &popups;
    controller.PlayerProfile = &player;
    controller.RoutineExecutor = &executor;
    controller.GameplayController = &gameplay;
    controller.Clock = &clock;
    controller.OnInjected();
  }
  // The controller is disposed while the notifiers and the executor it points to still exist. The
  // store opener captures the fixture and the routine clock is a member of it, so both must be
  // taken out of the global state before the fixture is destroyed.
  void TearDown() override {
    controller.OnDispose();
    executor.StopAll();
    RateGameController::SetStoreOpener({});
    engine::PlayerPrefsWithCache::Shared().DeleteKey(RateGameController::Key);
    generic::SetRoutineClock(nullptr);
    engine::SplitBase::SetPlatform(engine::Platform::SelfStandalone);
  }
  // Joins the three values into one text, such as "rate_popup_shown pvp 2", so that a whole
  // sequence can be compared at once.
  void OnRateGame(std::string name, std::string location, std::int32_t variant) {
    events.push_back(name + " " + location + " " + std::to_string(variant));
  }

  framework::Notifier<model::IBankEvent> bank;
  framework::Notifier<model::IStatEvent> stats;
  QueuedPopups popups;
  model::PlayerProfile player;
  generic::RoutineRunner executor;
  core::testing::FakeGameplay gameplay;
  generic::VirtualClock clock{DateTime(2026, 5, 17, 13, 45, 10)};
  // No test moves this clock, so the tests that try a prompt look at PopupPending and not at the
  // popup queue.
  generic::ManualRoutineClock routineClock;
  RateGameController controller;
  std::vector<std::string> events;
  std::vector<std::string> opened;
};

TEST_F(RateGameTest, ShowingCountsThePlaceAndKeepsTheTime) {
  controller.ShowRateGamePopup("pvp");
  EXPECT_EQ(*player.RateGameCounter->Find("pvp"), 1);
  EXPECT_EQ(controller.GetShowDate(), "05/17/2026 13:45:10");
  ASSERT_EQ(popups.queued.size(), 1U);
  EXPECT_EQ(popups.queued[0]->Variant, 2);
  // Going back reports a cancellation with the same place and variant as the showing before it.
  popups.queued[0]->OnBack();
  EXPECT_EQ(events, (std::vector<std::string>{"rate_popup_shown pvp 2", "rate_popup_cancelled pvp 2"}));
}

TEST_F(RateGameTest, PromptsWaitADayAndStopAtThePlacesLimit) {
  controller.ShowRateGamePopup("pvp");
  // After 23 hours the prompt is still held back; one more hour makes exactly 24, and that is
  // already enough.
  clock.Advance(TimeSpan::FromHours(23));
  controller.TryToShowRateGamePopup("pvp");
  EXPECT_FALSE(controller.PopupPending());
  clock.Advance(TimeSpan::FromHours(1));
  controller.TryToShowRateGamePopup("pvp");
  EXPECT_TRUE(controller.PopupPending());

  // Ends the pending prompt. Otherwise the PopupPending check for "l50" would still see the one
  // started for "pvp".
  executor.StopAll();
  (*player.RateGameCounter)["l50"] = 3;
  // Thirty days rule out the waiting time, leaving the count as the reason for a refusal. "l50" is
  // refused at 3 while "hero" is still allowed at 4, so the limit depends on the place.
  clock.Advance(TimeSpan::FromDays(30));
  controller.TryToShowRateGamePopup("l50");
  EXPECT_FALSE(controller.PopupPending());
  (*player.RateGameCounter)["hero"] = 4;
  controller.TryToShowRateGamePopup("hero");
  EXPECT_TRUE(controller.PopupPending());
}

TEST_F(RateGameTest, AnUnreadableTimeCountsAsNoPromptYet) {
  // The text cannot be parsed as a date, and the controller then acts as if no prompt had been
  // shown, so a damaged preference does not block prompts for good.
  engine::PlayerPrefsWithCache::Shared().SetString(RateGameController::Key, "yesterday");
  controller.TryToShowRateGamePopup("daily_boss");
  EXPECT_TRUE(controller.PopupPending());
}

TEST_F(RateGameTest, AgreeingOpensTheStoreAndEndsEveryPrompt) {
  controller.ShowRateGamePopup("l50");
  popups.queued[0]->OnOk();
  EXPECT_EQ(*player.RateGameCounter->Find("clicked_rate"), 1);
  ASSERT_EQ(opened.size(), 1U);
  // Finding the text at position 0 is a prefix check; the id that follows it is not pinned here.
  EXPECT_EQ(opened[0].rfind("https://play.google.com/store/apps/details?id=", 0), 0U);
  EXPECT_EQ(events.back(), "rate_popup_agreed l50 2");
  // Neither the waiting time nor the place can explain the refusal: thirty days have passed and
  // "pvp" was not shown in this test. What stops it is the earlier agreement, counted under
  // "clicked_rate".
  clock.Advance(TimeSpan::FromDays(30));
  controller.TryToShowRateGamePopup("pvp");
  EXPECT_FALSE(controller.PopupPending());
}

TEST_F(RateGameTest, EditionsWithoutRatingsNeverAskOrOpen) {
  // The platform changes after OnInjected has run, so it has to be looked up when a prompt is
  // tried, not remembered from the start.
  engine::SplitBase::SetPlatform(engine::Platform::SelfStandalone);
  controller.TryToShowRateGamePopup("pvp");
  EXPECT_FALSE(controller.PopupPending());
  // Showing directly skips the platform condition, so the popup is queued and reported. Agreeing
  // then opens no store and reports no "rate_popup_agreed".
  controller.ShowRateGamePopup("pvp");
  popups.queued[0]->OnOk();
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(events, (std::vector<std::string>{"rate_popup_shown pvp 2"}));
}

TEST_F(RateGameTest, BuyingTheAuroraHeroIsAMomentToAsk) {
  // Announces the purchase of a pack that holds a single hero with the given loot id. The
  // controller hears it through the bank notifier, with no direct call from the test.
  auto purchase = [&](std::int32_t loot) {
    auto entry = std::make_shared<config::BankEntry>();
    entry->LootFromPack = {
        std::make_shared<config::LootBaseData>(loot, config::LootType::Hero, 0, false, false)};
    bank.Notify<model::BankEvents::ItemPurchased>(std::make_shared<config::BankItemInfo>(entry));
  };
  purchase(100);
  EXPECT_FALSE(controller.PopupPending());
  purchase(RateGameController::AuroraLootId);
  EXPECT_TRUE(controller.PopupPending());
}

TEST(RateGameDates, InvariantGeneralForm) {
  // The month comes first: "01/02/2025" is the 2nd of January. Formatting the parsed time gives
  // the same text back, so a stored time survives the round trip.
  auto parsed = RateGameController::ParseShowDate("01/02/2025 03:04:05");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(*parsed, DateTime(2025, 1, 2, 3, 4, 5));
  EXPECT_EQ(RateGameController::FormatShowDate(*parsed), "01/02/2025 03:04:05");
  // Month 13 and day 40 are refused rather than carried over into a later date, and text after a
  // valid time is refused too.
  EXPECT_FALSE(RateGameController::ParseShowDate("13/40/2025 03:04:05"));
  EXPECT_FALSE(RateGameController::ParseShowDate("01/02/2025 03:04:05 extra"));
}

}  // namespace
}  // namespace orvik::features::accounts
