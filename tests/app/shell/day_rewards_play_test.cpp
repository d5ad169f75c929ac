#include <gtest/gtest.h>

#include <string>

#include "app/shell/panel_place_check.h"
#include "app/shell/play_session.h"
#include "app/shell/tab_column_check.h"
#include "features/day_rewards/day_rewards_controller.h"
#include "features/day_rewards/day_rewards_ui_view.h"
#include "generic/time/date_time.h"
#include "generic/time/time_span.h"
#include "model/quests/day_rewards_controller.h"
#include "model/realm/realms_controller.h"
#include "model/ui/view_type.h"
#include "platform/input/input_events.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/left_buttons.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app {
namespace {

using model::ViewType;

// The day calendar as a player meets it through the HUD's list of places: one claim a realm day, the
// button off for the rest of that day, also after a restart, and on again the next day, in both
// layouts.
class DayRewardsPlay : public testing::PlaySession, public ::testing::WithParamInterface<bool> {
 protected:
  void Launch() { ASSERT_NO_FATAL_FAILURE(PlaySession::Launch(GetParam() ? Landscape : Portrait)); }
  features::day_rewards::DailyBonusesUIView* Calendar() {
    return dynamic_cast<features::day_rewards::DailyBonusesUIView*>(
        screens->GetView(ViewType::DailyBonusesView));
  }
  void OpenCalendar() {
    ui::LeftButton* calendar = ShowShortcut(ui::ShortcutButtonType::DailyBonus);
    ASSERT_NE(calendar, nullptr) << "the list offers the calendar";
    ASSERT_TRUE(Settled());
    Save(GetParam() ? "day_rewards_play_shortcut_list" : "day_rewards_play_shortcut_list_tall");
    TapOn(calendar->OwnerNode());
    ASSERT_TRUE(Await([&] { return Calendar() && Calendar()->OwnerNode().ActiveInHierarchy(); }, 20));
    ASSERT_TRUE(Settled());
  }
  bool CanClaim() { return Calendar()->GetButtonEnabled(); }
  features::day_rewards::DayRewardsController& Rewards() {
    return *dynamic_cast<features::day_rewards::DayRewardsController*>(
        container->Resolve<model::IDayRewardsController>());
  }
};

TEST_P(DayRewardsPlay, OneClaimADayAndTheButtonStaysOffUntilTheNext) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenCalendar());
  ASSERT_TRUE(CanClaim()) << "a new player's first day waits";
  ASSERT_NO_FATAL_FAILURE(Save(GetParam() ? "day_rewards_wide" : "day_rewards_tall"));
  Press(One(Calendar()->OwnerNode(), "_get"));
  ASSERT_TRUE(Await([&] { return !CanClaim(); }, 20)) << "the claim is taken";
  // Whatever the claim shows over the calendar is closed as a player would.
  auto* popups = container->Resolve<ui::IPopupManager>();
  for (int back = 0; back < 3 && popups->AnyPopupVisible(); ++back) {
    game->Host().KeyPress(platform::keys::kEscape);
    ASSERT_TRUE(Settled());
  }
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());

  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenCalendar());
  EXPECT_FALSE(CanClaim()) << "the same day takes no second claim";
  ASSERT_NO_FATAL_FAILURE(Stop());

  AwayFor(generic::TimeSpan::FromDays(1));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenCalendar());
  EXPECT_TRUE(Await([&] { return CanClaim(); }, 10)) << "the next day waits";
}

// The calendar stands in the side panel's place in the wide layout, where it stood small in the middle
// of the wide screen over the fight, and the fight goes on beside it; in the tall layout it stands in
// the middle over the game.
TEST_P(DayRewardsPlay, TheCalendarStandsInTheSidePanelsPlaceBesideTheFightInTheWideLayout) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenCalendar());
  platform::Node& view = Calendar()->OwnerNode();
  platform::Node* days = testing::NodeNamed(view, "_scroll");
  ASSERT_TRUE(days != nullptr && days->Parent() != nullptr);
  ASSERT_NO_FATAL_FAILURE(
      testing::ExpectInThePanelsPlace(game->Host(), view, *days->Parent(), GetParam(), "the calendar"));
  // Beside the tab column at the screen's edge, where it stood over it.
  testing::ExpectNoDialogOverTheTabColumns(game->Host(), "the calendar");
}

// A whole calendar claimed a day at a time, a minute after each midnight, with the game restarted after
// every claim: on each day, the last one included, the claim is taken once and the restart on the same
// day finds the button off. On the last day, with nothing left to claim, the calendar opens only once a
// reload has come back; a look at the screen before then must not leave it up unfilled, its button on.
TEST_P(DayRewardsPlay, AClaimEachDayAcrossRestartsToTheCalendarsEndKeepsTheButtonOff) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  const std::int32_t days = 7;
  for (std::int32_t day = 1; day <= days; ++day) {
    SCOPED_TRACE("day " + std::to_string(day));
    const generic::DateTime midnight(serverNow.Year(), serverNow.Month(), serverNow.Day());
    AwayFor(midnight + generic::TimeSpan::FromDays(1) + generic::TimeSpan::FromMinutes(1) - serverNow);
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(OpenCalendar());
    ASSERT_TRUE(Await([&] { return CanClaim(); }, 10)) << "the day's reward waits";
    ASSERT_EQ(Rewards().CurrentDay(), day) << "the calendar goes on from its last day claimed";
    ASSERT_EQ(Rewards().Bonuses().size(), static_cast<std::size_t>(days));
    Press(One(Calendar()->OwnerNode(), "_get"));
    ASSERT_TRUE(Await([&] { return !CanClaim(); }, 20)) << "the claim is taken";
    ASSERT_TRUE(Answered());
    ASSERT_NO_FATAL_FAILURE(Stop());

    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(OpenCalendar());
    // What a late answer would turn back on has had its time to come.
    ASSERT_TRUE(Answered());
    Frames(Settle);
    EXPECT_FALSE(CanClaim())
        << "the same day takes no second claim; the game holds its last claim at "
        << Rewards().LastConsumeTime().ToString() << " and its day beginning at "
        << container->Resolve<model::IRealmsController>()->GetServerTime().BeginningOfDay().ToString();
    EXPECT_EQ(Rewards().CurrentDay(), day) << "the day claimed stays the current one";
    ASSERT_NO_FATAL_FAILURE(Stop());
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, DayRewardsPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::app
