/*
 * Feeds the day-rewards screen from the calendar and turns its clicks into selection and claims.
 * Opening the screen and each calendar change while it is visible follow one path: choose the
 * current day, rebuild the cards and details, then scroll to that day's row. A click on a card
 * moves only the selection and the details. The selected day is kept in _dayID, which has to be
 * set before the button is refreshed or the grid scrolled, since both read it.
 */
#include "features/day_rewards/day_rewards_ui_mediator.h"

#include <algorithm>
#include <cmath>

#include "config/enumerations/enumerations.h"
#include "config/loot/loot_config.h"
#include "config/quests/daily_bonuses_config.h"
#include "core/loot/loot_popup_extensions.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "model/events/daily_bonuses_events.h"
#include "model/quests/day_rewards_controller.h"
#include "model/ui/view_type.h"
#include "net/requests/request_task.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::day_rewards {

using model::ViewType;

DailyBonusUIData CreateData(const model::DayRewardData& day, std::int32_t currentDay, bool currentConsumed,
                            const config::IDailyBonusesConfig& rewards, const config::ILootConfig& loot) {
  DailyBonusUIData data;
  data.DayID = day.Day;
  // A day whose row is not in the rewards table keeps empty texts and sprites, and its card is
  // still drawn.
  if (auto row = rewards.GetRewardEntry(day.ConfigID)) {
    data.NameID = row->NameID;
    data.DescriptionID = row->DescriptionID;
    data.IconID = row->IconID;
    data.FrameID = row->FrameID;
    data.FrameColor = row->FrameColor;
  }
  if (!day.Reward.empty()) {
    // Only the first item of a reward is described, even when the day grants more.
    const config::LootData& first = day.Reward.front();
    data.Count = first.Count();
    auto entry = loot[first.Id()];
    // Heroes and shards get no tag, and the view writes the count only beside a tag.
    if (entry && entry->Type() != config::LootType::Hero && entry->Type() != config::LootType::HeroShard)
      data.CounterTag = core::loot_popup::MakeTextTag(entry.get()).value_or("");
  }
  // With day 3 current and unclaimed, 3 + 0 < 4 locks day 4. Once day 3 is claimed, 3 + 1 < 4
  // fails, so day 4 loses its locked look and day 5 is the first locked one.
  data.IsLocked = currentDay + (currentConsumed ? 1 : 0) < day.Day;
  data.IsReceived = day.Consumed;
  return data;
}

// For day 6 of 30 there are 8 rows, the day sits in row floor(5 / 4) = 1, and the result is 1 / 8
// = 0.125. No days give 0 and avoid a division by zero.
float ScrollTarget(std::int32_t selectedDay, std::size_t days) {
  const double rows = std::ceil(static_cast<double>(days) / 4);
  if (rows <= 0) return 0;
  return static_cast<float>(std::floor((selectedDay - 1) / 4.0) / rows);
}

void DayRewardsUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  Please(true);
  // CurrentDay gives 0 for an empty calendar, while cards count from 1.
  _dayID = std::max(DayRewardsController->CurrentDay(), 1);
  UpdateItems();
  ScrollToCurrentDay();
}

void DayRewardsUIMediator::ScrollToCurrentDay() {
  if (DailyBonusesUIView* view = View.Get())
    view->ScrollTo(ScrollTarget(_dayID, DayRewardsController->Bonuses().size()));
}

// Unsubscribing comes first because Please still needs the view to detach its click handlers.
void DayRewardsUIMediator::Remove() {
  Please(false);
  RemoveView();
}

void DayRewardsUIMediator::Please(bool subscribe) {
  DailyBonusesNotifier->Please<model::DailyBonusesEvents::DailyBonusStateChanged>(
      subscribe, this, &DayRewardsUIMediator::OnStateChanged);
  if (DailyBonusesUIView* view = View.Get()) {
    view->ItemClicked.Please(subscribe, this, &DayRewardsUIMediator::OnItemClick);
    view->BackButtonClicked.Please(subscribe, this, &DayRewardsUIMediator::OnBackButtonClicked);
    view->GetButtonClicked.Please(subscribe, this, &DayRewardsUIMediator::OnGetButtonClicked);
  }
}

// Draws the current day as selected whatever _dayID holds, so callers set _dayID to the current
// day beforehand.
void DayRewardsUIMediator::UpdateItems() {
  DailyBonusesUIView* view = View.Get();
  if (!view) return;
  const auto& days = DayRewardsController->Bonuses();
  const std::int32_t current = DayRewardsController->CurrentDay();
  const std::int32_t selected = std::max(current, 1);
  const bool consumed = !DayRewardsController->CanConsumeDayReward();
  view->EnsureItems(days.size());
  for (const auto& day : days) {
    DailyBonusUIData data = CreateData(day, current, consumed, *DailyBonusesConfig, *LootConfig);
    view->SetItem(data);
    if (day.Day == selected) view->SetData(data);
  }
  view->Select(selected);
  RefreshButton();
}

// Looking at day 5 while day 3 is current disables the button, even though a claim is open.
void DayRewardsUIMediator::RefreshButton() {
  if (DailyBonusesUIView* view = View.Get())
    view->SetGetButtonEnabled(DayRewardsController->CanConsumeDayReward() &&
                              _dayID == DayRewardsController->CurrentDay());
}

void DayRewardsUIMediator::OnItemClick(std::int32_t day) {
  DailyBonusesUIView* view = View.Get();
  const auto& days = DayRewardsController->Bonuses();
  auto found = std::find_if(days.begin(), days.end(), [&](const auto& d) { return d.Day == day; });
  // A card without a calendar day changes nothing, and the earlier selection stays.
  if (!view || found == days.end()) return;
  _dayID = day;
  view->SetData(CreateData(*found, DayRewardsController->CurrentDay(),
                           !DayRewardsController->CanConsumeDayReward(), *DailyBonusesConfig, *LootConfig));
  view->Select(day);
  RefreshButton();
}

void DayRewardsUIMediator::OnGetButtonClicked() {
  if (!DayRewardsController->CanConsumeDayReward()) return;
  // Claims the current day rather than _dayID; RefreshButton enables the button only where the two
  // agree.
  DayRewardsController->ConsumeReward(DayRewardsController->CurrentDay());
}

void DayRewardsUIMediator::OnStateChanged() {
  DailyBonusesUIView* view = View.Get();
  // A hidden screen skips the change, and Initialize reads the calendar afresh.
  if (!view || !view->OwnerNode().ActiveInHierarchy()) return;
  _dayID = DayRewardsController->CurrentDay();
  UpdateItems();
  ScrollToCurrentDay();
}

void DayRewardsUIMediator::OnBackButtonClicked() {
  ScreenManager->HideView(ViewType::DailyBonusesView, false);
  ScreenManager->OpenPanelByView(ViewType::GameHUDView, {}, true, true);
}

void ShowDayRewadsCommand::Execute() {
  const auto& days = DayRewardsController->Bonuses();
  if (!days.empty() && std::any_of(days.begin(), days.end(), [](const auto& d) { return !d.Consumed; })) {
    ScreenManager->ShowPopup(ViewType::DailyBonusesView);
    return;
  }
  RoutineExecutor->StartRoutine(Retained(Reload()));
}

// Waits frame by frame for the request, whose handler has by then filled the calendar through
// Refresh. A failed request or an empty calendar opens nothing, but a fully consumed one is shown
// here, unlike in Execute.
generic::Steps ShowDayRewadsCommand::Reload() {
  auto task = DayRewardsController->RequestRewards();
  while (task && !task->IsDone) co_yield generic::NextFrame();
  if (task && task->Success() && !DayRewardsController->Bonuses().empty())
    ScreenManager->ShowPopup(ViewType::DailyBonusesView);
}

}  // namespace orvik::features::day_rewards
