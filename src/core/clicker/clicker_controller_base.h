// The common base of the tapping mode controllers: the enabled flag, the default calls of the mode
// contract, the gold and souls that a dead obstacle pays, and the level-start events.
#pragma once

#include <optional>
#include <string>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "model/events/mobs_events.h"
#include "model/events/ui_events.h"
#include "model/gameplay/mode_controllers.h"

namespace orvik::config {
class IClickerLevel;
class ILootConfig;
}  // namespace orvik::config

namespace orvik::model {
class IClickerStats;
class IGameplayParams;
class ILootController;
class IObstacleFactory;
class IRandomGenerator;
}  // namespace orvik::model

namespace orvik::core {

class ClickerControllerBase : public model::IClickerGameController,
                              public model::IClickerControllerBase,
                              public framework::IDependent,
                              public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(framework::INotifier<model::IClickerEvent>, ClickerNotifier);
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(model::IGameplayParams, GameplayParams);
  DEPENDENCY(model::IClickerStats, ClickerStats);
  DEPENDENCY(model::ILootController, LootController);
  DEPENDENCY(model::IRandomGenerator, RandomGenerator);
  DEPENDENCY(model::IObstacleFactory, ObstacleFactory);

  bool Enabled() const override { return _enabled; }
  void SetEnabled(bool value) override { _enabled = value; }
  void RefreshLevelTarget() override {}

  void OnObstacleTapped(std::shared_ptr<const model::ObstacleTappedEventArgs>) override {}
  generic::Steps ActivateRoutine() override;
  void OnGamePaused() override {}
  void OnGameUnpaused() override {}
  void OnScrollSwitch() override {}

  // Pays the kill's gold and souls into the loot store under the current map parameters, and gives
  // the kill record; a gold crit is drawn on every call.
  model::MobData DropCurrency(const model::IObstacle& obstacle, bool maybeGold, bool maybeSouls);

 protected:
  // The level-start events: the boss level first when it is the maximum level, then the level.
  void NotifyStartLevel(std::optional<std::string> levelName, const config::IClickerLevel& level,
                        model::IObstacle* currentObstacle, int maxLevel, bool scroll);

 private:
  bool _enabled = false;
};

}  // namespace orvik::core
