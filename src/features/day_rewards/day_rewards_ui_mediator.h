// Binds the day-rewards screen to the login calendar: the cards and the selected day's details from
// the calendar and the rewards table, the claim of today's reward, and the command that opens the
// screen once the calendar is on hand.
#pragma once

#include <any>
#include <cstdint>
#include <vector>

#include "features/day_rewards/day_rewards_ui_view.h"
#include "framework/commands/base_command.h"
#include "framework/events/notifier.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class IDailyBonusesConfig;
class ILootConfig;
}  // namespace orvik::config

namespace orvik::generic {
class IRoutineExecutor;
}

namespace orvik::model {
class IDayRewardsController;
struct DayRewardData;
}  // namespace orvik::model

namespace orvik::ui {
class IScreenManager;
}

namespace orvik::features::day_rewards {

class IDayRewardsUIMediator {
 public:
  virtual ~IDayRewardsUIMediator() = default;
  virtual std::int32_t SelectedDay() const = 0;
};

// The display record of a calendar day: locked when it lies beyond what can be claimed now.
DailyBonusUIData CreateData(const model::DayRewardData& day, std::int32_t currentDay, bool currentConsumed,
                            const config::IDailyBonusesConfig& rewards, const config::ILootConfig& loot);
// The selected day's row over the rows of four cards.
float ScrollTarget(std::int32_t selectedDay, std::size_t days);

class DayRewardsUIMediator final : public ui::BaseMediator<DailyBonusesUIView>, public IDayRewardsUIMediator {
 public:
  DEPENDENCY(framework::INotifier<model::IDailyBonusesEvent>, DailyBonusesNotifier);
  DEPENDENCY(model::IDayRewardsController, DayRewardsController);
  DEPENDENCY(config::IDailyBonusesConfig, DailyBonusesConfig);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(config::ILootConfig, LootConfig);

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  std::int32_t SelectedDay() const override { return _dayID; }

  void OnItemClick(std::int32_t day);
  void OnGetButtonClicked();

 private:
  void Please(bool subscribe);
  void UpdateItems();
  // Brings the selected day's row of cards into view.
  void ScrollToCurrentDay();
  void OnStateChanged();
  void OnBackButtonClicked();
  void RefreshButton();

  std::int32_t _dayID = 1;
};

// Opens the day-rewards screen: at once while the calendar holds a day to claim, else after a reload.
class ShowDayRewadsCommand final : public framework::Command<> {
 public:
  DEPENDENCY(model::IDayRewardsController, DayRewardsController);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);

  void Execute() override;

 private:
  generic::Steps Reload();
};

}  // namespace orvik::features::day_rewards
