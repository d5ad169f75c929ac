// The moving parts of a PvP fight once its opponent is known: the fight's level on the scene, the
// fight clock on the game's real-time clock, and each frame's step of expendables, opponent and loop.
#pragma once

#include <optional>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_groups.h"
#include "model/pvp/pvp_services.h"

namespace orvik::config {
class IPVPConfig;
}  // namespace orvik::config

namespace orvik::model {
class IClickerStats;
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
  DEPENDENCY(model::IClickerStats, ClickerStats);

  double Timer() const override { return _timer; }
  double MaxTimer() const override { return _maxTimer; }
  generic::Steps Activate(std::shared_ptr<model::PVPObstacle> obstacle, double abilitiesChance) override;
  // Steps the fight by the game's real time passed since the last step: the frame loop's clock, which
  // counts time in the background and a frame's whole length, and which the time scale leaves alone. A
  // second of the fight is a second of the game's, however slowly the device runs its frames.
  void Update() override;
  void Deactivate() override;
  void AddTime(float value) override;

  bool IsActive() const { return _isActive; }

 private:
  void InitializeLevel(const std::shared_ptr<model::PVPObstacle>& obstacle, double abilitiesChance);

  double _timer = 0;
  double _maxTimer = 0;
  bool _isActive = false;
  // The game's real-time clock at the previous step.
  std::optional<double> _lastStep;
};

}  // namespace orvik::core
