/*
 * Runs the fight clock and passes each frame on to the expendables, the opponent and the loop.
 * Activate must come first: it sets the clock, builds the level and announces the fight, after
 * which Update counts the time down. The opponent controller receives the clock's value, so its
 * abilities follow the same time.
 */
#include "core/pvp/pvp_mechanics_controller.h"

#include <algorithm>

#include "config/pvp/pvp_config.h"
#include "core/pvp/pvp_loop.h"
#include "generic/routines/routine_clock.h"
#include "model/events/clicker_event_args.h"
#include "model/events/pvp_events.h"
#include "model/gameplay/gameplay_params.h"
#include "model/gameplay/scene_controller.h"
#include "model/pvp/expendables.h"
#include "model/stats/clicker_stats.h"

namespace orvik::core {

generic::Steps PVPMechanicsController::Activate(std::shared_ptr<model::PVPObstacle> obstacle,
                                                double abilitiesChance) {
  // A second activation without Deactivate between them leaves the expendables running but still
  // restarts the clock and the level.
  if (!_isActive) {
    ExpandableController->Activate(Loop, PVPOpponentsController, [this](float value) { AddTime(value); });
  }
  // With no previous step, the first Update measures a delta of 0, so time spent before it is not
  // taken from the fight.
  _lastStep.reset();
  _isActive = true;
  _timer = _maxTimer = static_cast<double>(PVPConfig->Timer());
  InitializeLevel(obstacle, abilitiesChance);
  auto args = std::make_shared<model::PVPInitializedEventArgs>();
  args->Obstacle = obstacle.get();
  args->Timer = _timer;
  args->PVPDamage = ClickerStats->GetStatValue(config::StatType::PVPDamage, config::Element::Neutral);
  PVPNotifier->Notify<model::PVPEvents::PVPInitialized>(
      std::shared_ptr<const model::PVPInitializedEventArgs>(args));
  co_return;
}

void PVPMechanicsController::InitializeLevel(const std::shared_ptr<model::PVPObstacle>& obstacle,
                                             double abilitiesChance) {
  SceneController->StopScrollingAndClearScene();
  Loop->SetNewObstacle(obstacle.get());
  PVPOpponentsController->Activate(obstacle.get(), abilitiesChance);
  SceneController->PreloadAndInitializePVPLevel(GameplayParams->CurrentLevelSetting());
  SceneController->SpawnObstacle(obstacle, 0, true);
}

void PVPMechanicsController::Update() {
  const double now = generic::RoutineClock().UnscaledTime();
  if (!_lastStep) _lastStep = now;
  const float delta = static_cast<float>(std::max(0.0, now - *_lastStep));
  _lastStep = now;
  const double before = _timer;
  _timer -= static_cast<double>(delta);
  // The step that crosses zero is still announced: from 0.1 with a delta of 0.25 the timer becomes
  // -0.15 and listeners get 0 once. Later steps stay silent unless AddTime lifts the timer above
  // 0.
  if (_timer > 0 || before > 0) {
    PVPNotifier->Notify<model::PVPEvents::PVPTimerUpdated>(std::max(_timer, 0.0), _maxTimer);
  }
  ExpandableController->Update(delta);
  PVPOpponentsController->Update(_timer, delta);
  Loop->Update(delta);
}

void PVPMechanicsController::AddTime(float value) {
  _timer += static_cast<double>(value);
  // The maximum only grows: 20 of 30 plus 15 gives 35 of 35, while 10 of 30 plus 15 gives 25 of
  // 30.
  _maxTimer = std::max(_timer, _maxTimer);
}

void PVPMechanicsController::Deactivate() {
  if (!_isActive) return;
  ExpandableController->Deactivate();
  _isActive = false;
}

}  // namespace orvik::core
