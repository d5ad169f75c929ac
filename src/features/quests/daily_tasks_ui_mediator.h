// Binds the daily tasks screen to the quests: fills the tiles, the points bar and the popups from the
// quest records and config, and takes task and point-step rewards, skips and renewals through the
// quest requests. It holds no rules of its own.
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/loot/pack_formats.h"
#include "features/quests/daily_tasks_ui_view.h"
#include "features/quests/quests_ui_helper.h"
#include "framework/events/notifier.h"
#include "model/events/event_groups.h"
#include "model/events/ui_events.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class ILootConfig;
class IQuestsConfig;
class LootData;
struct QuestConfigEntry;
}  // namespace orvik::config

namespace orvik::framework {
class ICommandRunner;
class IFactoryContainer;
}  // namespace orvik::framework

namespace orvik::model {
class IBankMediatorHelper;
class IDateTimeProvider;
class ILootController;
class ILootHelper;
class IMagicBottlesHelper;
class IQuestsController;
class QuestData;
}  // namespace orvik::model

namespace orvik::net {
class IRequestController;
class RequestTask;
}  // namespace orvik::net

namespace orvik::ui {
class IScreenManager;
}

namespace orvik::features::quests {

class IDailyTasksUIMediator {
 public:
  virtual ~IDailyTasksUIMediator() = default;
  // The config id of the task whose details are shown; 0 for none.
  virtual std::int32_t CurrentQuest() const = 0;
};

class DailyTasksUIMediator final : public ui::BaseMediator<DailyTasksUIView>, public IDailyTasksUIMediator {
 public:
  DEPENDENCY(framework::INotifier<model::IQuestEvent>, QuestsNotifier);
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(config::IQuestsConfig, QuestsConfig);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(framework::ICommandRunner, CommandRunner);
  DEPENDENCY(model::ILootController, LootController);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::IQuestsController, QuestsController);
  DEPENDENCY(model::IBankMediatorHelper, BankMediatorHelper);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::IMagicBottlesHelper, MagicBottlesHelper);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(framework::IFactoryContainer, FactoryContainer);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  void OnInjected() override;
  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  std::int32_t CurrentQuest() const override { return _currentQuest; }
  QuestsUIHelper& Helper() { return _helper; }

  // The view's handlers, public for the tests that press them.
  void OnTaskItemClicked(std::int32_t id);
  void OnRewardButtonClicked();
  void OnInfoRewardClicked();
  void OnInfoHelpClicked();
  void OnSkipWaitingClicked();
  void OnPackInfoClicked(std::int32_t index);

 private:
  void Please(bool subscribe);
  void Refresh();
  void RefreshInfo(model::QuestData* quest);
  void OnBackButtonClicked();
  void OnInfoBackClicked();
  DailyTaskUIItemData TileOf(const model::QuestData& quest, const config::QuestConfigEntry& row) const;
  model::QuestData* FindQuest(std::int32_t configId) const;
  void ShowGotReward(const config::LootData& loot);
  DailyTaskRewardState StepState(std::int32_t score, std::int32_t rewarded, std::int32_t points) const;
  bool OnPackReward(const std::vector<config::LootData>& loot);
  // `task` is the task's config id whose reward was claimed, or 0 for a point step; `rewarded` the daily
  // record's progress before a point step.
  void TakeBackWhenRefused(net::RequestTask& claim, std::optional<config::LootData> given, std::int32_t task,
                           std::int32_t rewarded);
  // Renews the cycle, free at its end or for `price` bottles spent already.
  void SendSkip(std::int32_t price);

  QuestsUIHelper _helper;
  std::int32_t _currentQuest = 0;
  std::string _packChest;
  std::optional<config::PackFormats> _packList;
};

}  // namespace orvik::features::quests
