// The moving parts of a PvP fight once its opponent is known: the fight's level on the scene, the
// fight clock on the server's time, and each frame's step of expendables, opponent and loop.
#pragma once

#include <optional>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/time/date_time.h"
#include "model/events/event_groups.h"
#include "model/pvp/pvp_services.h"

namespace orvik::config {
class IPVPConfig;
}  // namespace orvik::config

namespace orvik::model {
class IClickerStats;
class IDateTimeProvider;
class IExpandableController;
class IGameplayParams;
class ISceneController;
}  // namespace orvik::model

namespace orvik::core {

class PVPLoop;

class PVPMechanicsController final : public model::IPVPMechanicsController,
                                     public framework::IDependent,
                                     public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IPVPEvent>, PVPNotifier);
  DEPENDENCY(config::IPVPConfig, PVPConfig);
  DEPENDENCY(model::IExpandableController, ExpandableController);
  DEPENDENCY(model::IPVPOpponentsController, PVPOpponentsController);
  DEPENDENCY(PVPLoop, Loop);
  DEPENDENCY(model::ISceneController, SceneController);
  DEPENDENCY(model::IGameplayParams, GameplayParams);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::IClickerStats, ClickerStats);

  double Timer() const override { return _timer; }
  double MaxTimer() const override { return _maxTimer; }
  generic::Steps Activate(std::shared_ptr<model::PVPObstacle> obstacle, double abilitiesChance) override;
  // Steps the fight by the server time passed since the last step, so that time in the background counts.
  void Update() override;
  void Deactivate() override;
  void AddTime(float value) override;

  bool IsActive() const { return _isActive; }

 private:
  void InitializeLevel(const std::shared_ptr<model::PVPObstacle>& obstacle, double abilitiesChance);

  double _timer = 0;
  double _maxTimer = 0;
  bool _isActive = false;
  std::optional<generic::DateTime> _syncPvpTime;
};

}  // namespace orvik::core
