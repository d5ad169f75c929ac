// The battle history panel of the card battler's screen: the viewed player's league battles, loaded
// page by page into the loaded list, newer ones polled every five seconds while it shows, with each
// battle's replay, reward claim and revenge.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "generic/time/date_time.h"
#include "model/battler/battle_logs.h"
#include "model/events/event_groups.h"

namespace orvik::config {
class IRealmsConfig;
}
namespace orvik::framework {
class ICommandRunner;
}
namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::model {
class IAvatar;
class IDateTimeProvider;
class ILootController;
class IProfileHelper;
class IUserProfile;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
}
namespace orvik::ui {
class ISpinner;
}

namespace orvik::features::battler {

class BattlerBattleLogData;
class BattlerHistoryPanel;
class BattlerUIMediator;
class BattlerUIView;
class IBattlerHistoryController;

class BattlerHistoryMediator final : public framework::IDependent, public generic::Tracked {
 public:
  static constexpr float PollSeconds = 5;

  DEPENDENCY(framework::INotifier<model::IBattlerEvent>, BattlerNotifier);
  DEPENDENCY(framework::ICommandRunner, CommandRunner);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(IBattlerHistoryController, BattlerHistoryController);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::ILootController, LootController);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(config::IRealmsConfig, RealmsConfig);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(model::IProfileHelper, ProfileHelper);

  BattlerUIView* MainView = nullptr;
  BattlerUIMediator* MainMediator = nullptr;
  // The history timestamp last turned into rows.
  generic::DateTime Timestamp = generic::DateTime::MinValue();

  void Please(BattlerUIView* mainView, bool subscribe);
  // Loads the first page and opens the panel.
  void Show();
  void Hide();
  void OnCloseClick();
  void StopRoutine();
  // The list wants the next older page.
  void RequestUpdate(generic::DateTime);

  void OnReplayClick(const model::BattlerLogPtr& battle);
  void OnClaimRewardClick(const model::BattlerLogPtr& battle);
  void OnRevengeClick(const model::BattlerLogPtr& battle);

  // Turns the history into rows when it gained a battle since the last rows, else renews the spinner.
  void UpdateHistory(const std::shared_ptr<model::IBattlerLogHistory>& history);

 private:
  BattlerHistoryPanel* Panel() const;
  std::string ViewedUserId() const;
  std::shared_ptr<BattlerBattleLogData> CreateData(
      const model::BattlerLogPtr& battle,
      const std::map<std::string, std::shared_ptr<const model::IAvatar>>& avatars, bool showLocation);
  generic::Steps ShowRoutine();
  generic::Steps PollRoutine();
  generic::Steps PageRoutine(std::string referenceId, bool forward);
  generic::Steps ReplayRoutine(std::string battleId);
  generic::Steps RewardRoutine(model::BattlerLogPtr battle);
  void OnBattleShown() { _battleShown = true; }

  std::shared_ptr<generic::IRoutine> _updateLogsRoutine;
  bool _battleShown = false;
};

}  // namespace orvik::features::battler
