/*
 * Keeps the current opponent's health shown; Update regenerates and notifies only while an
 * opponent is set, its regeneration is above 0 and its health is below the maximum.
 */
#include "core/pvp/pvp_loop.h"

#include "model/obstacles/obstacle.h"

namespace orvik::core {

void PVPLoop::SetNewObstacle(model::IObstacle* obstacle) {
  _current = obstacle;
  if (obstacle != nullptr) NotifyHealth();
}

void PVPLoop::Update(float deltaTime) {
  if (_current == nullptr || PVPOpponentsController == nullptr ||
      !(PVPOpponentsController->RegenValue() > 0) || !(_current->Health() < _current->MaxHealth())) {
    return;
  }
  ApplyRegen(static_cast<double>(deltaTime));
  NotifyHealth();
}

}  // namespace orvik::core
