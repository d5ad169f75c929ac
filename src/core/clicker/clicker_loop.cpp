#include "core/clicker/clicker_loop.h"

#include "core/clicker/obstacle_damage.h"
#include "model/events/event_args.h"
#include "model/events/gameplay_events.h"
#include "model/obstacles/obstacle.h"
#include "model/stats/clicker_stats.h"

namespace orvik::core {

namespace {

bool Alive(const model::IObstacle* obstacle) {
  return obstacle != nullptr && generic::Quad(0) < obstacle->Health();
}

}  // namespace

void ClickerLoop::SetNewObstacle(model::IObstacle* obstacle) {
  _current = obstacle;
  GameplayNotifier->Notify<model::GameplayEvents::ObstacleChanged>(obstacle);
  if (obstacle != nullptr) {
    NotifyHealth();
  }
}

void ClickerLoop::Update(float deltaTime) {
  if (!Alive(_current)) {
    return;
  }
  ApplyDamage(GetObstacleDamage(_current, *Stats) * generic::Quad(static_cast<double>(deltaTime)));
}

void ClickerLoop::ApplyDamage(generic::Quad damage) {
  if (_current == nullptr) {
    return;
  }
  _current->SetHealth(_current->Health() - damage);
  NotifyHealth();
  if (!(generic::Quad(0) < _current->Health())) {
    GameplayNotifier->Notify<model::GameplayEvents::ObstacleDestroyed>(_current);
  }
}

void ClickerLoop::ResetObstacle() {
  if (_current == nullptr) {
    return;
  }
  _current->SetArmor(_current->MaxArmor());
  _current->SetHealth(_current->MaxHealth());
}

void ClickerLoop::NotifyHealth() {
  model::ObstacleHealthArmorChangedEventArgs args;
  args.CurrentHealth = _current->Health();
  args.MaxHealth = _current->MaxHealth();
  args.CurrentArmor = _current->Armor();
  args.MaxArmor = _current->MaxArmor();
  GameplayNotifier->Notify<model::GameplayEvents::ObstacleHealthChanged>(args);
}

}  // namespace orvik::core
