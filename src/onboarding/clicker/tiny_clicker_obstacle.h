// A monster of the miniature clicker: its obstacle record and, when the scene shows it, the model
// that stands for it.
#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "generic/lifetime/ref.h"
#include "model/obstacles/obstacle_models.h"
#include "ui/scene/monster_animation_controller.h"

namespace orvik::onboarding {

// The read-only side of a monster; health can be changed only through the concrete class.
class ITinyClickerObstacle {
 public:
  virtual ~ITinyClickerObstacle() = default;
  virtual bool IsActive() const = 0;
  virtual Quad Hp() const = 0;
  virtual glm::vec3 Pos() const = 0;
};

class TinyClickerObstacle final : public ITinyClickerObstacle {
 public:
  // The record must not be null, as Hp reads it without a check. The controller may be null for a
  // monster without a model.
  TinyClickerObstacle(std::shared_ptr<model::Obstacle> obstacle,
                      ui::scene::MonsterAnimationController* controller)
      : _obstacle(std::move(obstacle)), _controller(controller) {}

  // Derived from the health and not stored, so SetHp with zero or less makes the monster inactive
  // by itself.
  bool IsActive() const override { return Hp() > Quad(); }
  Quad Hp() const override { return _obstacle->Health(); }
  void SetHp(Quad value) { _obstacle->SetHealth(value); }
  // Without a model the position is the origin, which looks the same as a model standing there;
  // Root tells the two apart.
  glm::vec3 Pos() const override {
    return _controller.Get() ? _controller->OwnerNode().Position() : glm::vec3(0);
  }
  platform::Node* Root() const { return _controller.Get() ? &_controller->OwnerNode() : nullptr; }
  model::Obstacle& Obstacle() const { return *_obstacle; }

  void PlayHit() {
    if (auto* c = _controller.Get()) c->PlayDamage(false);
  }
  void PlayDisable() {
    if (auto* c = _controller.Get()) c->PlayDeath();
  }
  void ToggleAttack(bool value) {
    if (auto* c = _controller.Get()) c->SetAttacking(value);
  }

 private:
  // Shared, so health written through SetHp is seen by the record's other holders.
  std::shared_ptr<model::Obstacle> _obstacle;
  generic::Ref<ui::scene::MonsterAnimationController> _controller;
};

}  // namespace orvik::onboarding
