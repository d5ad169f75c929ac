// Turns what happens in the clicker into quest progress, and renews the daily tasks once their cycle
// has run out while the daily tasks screen is closed.
#pragma once

#include <memory>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::model {
class IDateTimeProvider;
class IObstacle;
class IQuestsController;
class ObstacleTappedEventArgs;
}  // namespace orvik::model

namespace orvik::net {
class IOnlineController;
class IRequestController;
}  // namespace orvik::net

namespace orvik::ui {
class IScreenManager;
}

namespace orvik::features::quests {

class QuestsSubscriber final : public framework::IDependent, public generic::Tracked {
 public:
  // Seconds between two looks at the daily cycle, and the pause after a renewal.
  static constexpr float CheckSeconds = 60;
  static constexpr float AfterRenewalSeconds = 120;

  DEPENDENCY(framework::INotifier<model::IQuestEvent>, QuestNotifier);
  DEPENDENCY(framework::INotifier<model::IGameplayEvent>, GameplayNotifier);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IQuestsController, QuestsController);
  DEPENDENCY(net::IOnlineController, OnlineController);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  void OnInjected() override;
  void OnDispose() override;

  // Whether the check finds the cycle due for renewal now.
  bool RenewalDue() const;

 private:
  void Please(bool subscribe);
  void OnObstacleDestroyed(model::IObstacle* obstacle);
  void OnObstacleTapped(std::shared_ptr<const model::ObstacleTappedEventArgs> args);
  generic::Steps QuestsUpdater();

  std::shared_ptr<generic::IRoutine> _updater;
};

}  // namespace orvik::features::quests
