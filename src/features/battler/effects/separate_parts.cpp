#include "features/battler/effects/separate_parts.h"

#include <cmath>
#include <memory>

#include <glm/geometric.hpp>

#include "engine/orientation/orientation.h"
#include "features/battler/card/battler_card.h"
#include "generic/random/random.h"
#include "generic/routines/routines_set.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/templates/fields.h"
#include "platform/world/camera.h"
#include "platform/world/particle_system.h"

namespace orvik::features::battler {

void SeparateEffectPartBase::Describe(platform::Fields<SeparateEffectPartBase>&) {}

generic::Steps SeparateEffectPartBase::Apply(BattlerActionEffectPlayParams) { co_return; }

void SepScaleNormalizer::Describe(platform::Fields<SepScaleNormalizer>& f) {
  f.Optional("_obj", &SepScaleNormalizer::_obj).Optional("_useTarget", &SepScaleNormalizer::_useTarget);
}

generic::Steps SepScaleNormalizer::Apply(BattlerActionEffectPlayParams playParams) {
  BattlerCard* card = _useTarget ? playParams.TargetCard.Get() : playParams.SourceCard.Get();
  platform::Node* obj = _obj.Get();
  if (card == nullptr || obj == nullptr) co_return;
  const float s = card->Scale;
  if (s != 1.0F && s != 0.0F) {
    obj->SetLocalScale(glm::vec3(1.0F / s));
  } else if (s == 1.0F && obj->LocalScale().x != 1.0F) {
    obj->SetLocalScale(glm::vec3(1.0F));
  }
  co_return;
}

void SeparateParticlesSetter::SameRandom::Describe(platform::Fields<SameRandom>& f) {
  f.Optional("_systems", &SameRandom::_systems);
}

void SeparateParticlesSetter::SameRandom::Apply() const {
  if (_systems.empty()) return;
  // A seed of 0 would make each system draw its own, so the shared seed is never 0.
  const auto seed = static_cast<std::uint32_t>(generic::random_utils::Next(2147483646) + 1);
  for (const auto& system : _systems) {
    if (platform::ParticleSystem* p = system.Get()) p->randomSeed = seed;
  }
}

void SeparateParticlesSetter::Describe(platform::Fields<SeparateParticlesSetter>& f) {
  f.Optional("_sameRandomSystems", &SeparateParticlesSetter::_sameRandomSystems);
}

generic::Steps SeparateParticlesSetter::Apply(BattlerActionEffectPlayParams) {
  for (const auto& group : _sameRandomSystems) group.Apply();
  co_return;
}

void SeparateProjectile::Describe(platform::Fields<SeparateProjectile>& f) {
  f.Optional("_distanceDependentDuration", &SeparateProjectile::_distanceDependentDuration)
      .Optional("_distanceFactor", &SeparateProjectile::_distanceFactor)
      .Optional("_projectiles", &SeparateProjectile::_projectiles);
}

generic::Steps SeparateProjectile::Apply(BattlerActionEffectPlayParams playParams) {
  BattlerCard* source = playParams.SourceCard.Get();
  if (source == nullptr) co_return;
  BattlerCard* target = playParams.TargetCard.Get();
  platform::Node& from = source->CardTransform();
  platform::Node& to = target != nullptr ? target->CardTransform() : from;
  float scale = 1.0F;
  if (_distanceDependentDuration)
    scale = glm::distance(from.Position(), to.Position()) / 10.0F * _distanceFactor;
  const platform::Node* parent = source->InitialPoint().Parent();
  const bool flipped = parent != nullptr && parent->LocalScale().x < 0;
  auto set = std::make_shared<generic::RoutinesSet>();
  for (auto& projectile : _projectiles) {
    set->Add(projectile.Launch({}, generic::Ref<platform::Node>(&from), generic::Ref<platform::Node>(&to),
                               0.0F, scale, flipped));
  }
  co_yield set;
}

void SeparateScaling::Describe(platform::Fields<SeparateScaling>& f) {
  f.Optional("_scalePoint", &SeparateScaling::_scalePoint)
      .Optional("_factor", &SeparateScaling::_factor)
      .Optional("_landscapeOrientationFactor", &SeparateScaling::_landscapeOrientationFactor)
      .Optional("_objects", &SeparateScaling::_objects)
      .Optional("_mainCamera", &SeparateScaling::_mainCamera);
}

generic::Steps SeparateScaling::Apply(BattlerActionEffectPlayParams playParams) {
  BattlerCard* source = playParams.SourceCard.Get();
  if (_objects.empty() || _scalePoint != SeparateScalingPoints::SmallerScreenSide || source == nullptr)
    co_return;
  if (_mainCamera.Get() == nullptr) {
    if (platform::Node* tagged = OwnerNode().OwnerWorld().FindWithTag("BattlerCamera"))
      _mainCamera = generic::Ref<platform::Camera>(tagged->GetComponent<platform::Camera>());
  }
  const platform::Camera* camera = _mainCamera.Get();
  if (camera == nullptr) co_return;
  const float depth = std::abs(camera->OwnerNode().Position().y - source->InitialPosition().y);
  const glm::vec2 screen = camera->ScreenSize();
  const bool portrait = engine::OR::Portrait();
  const glm::vec3 p0 = camera->ScreenToWorldPoint({0, 0, depth});
  const glm::vec3 p1 =
      camera->ScreenToWorldPoint(portrait ? glm::vec3(screen.x, 0, depth) : glm::vec3(0, screen.y, depth));
  const float side = glm::distance(p0, p1);
  const float factor = !portrait && _landscapeOrientationFactor > 0 ? _landscapeOrientationFactor : _factor;
  const float s = side * factor / 100.0F;
  for (const auto& object : _objects) {
    if (platform::Node* n = object.Get()) n->SetLocalScale(glm::vec3(s));
  }
  co_return;
}

void SeparateRotateToTop::Describe(platform::Fields<SeparateRotateToTop>& f) {
  f.Optional("_inverseIfLookingOnCaster", &SeparateRotateToTop::_inverseIfLookingOnCaster)
      .Optional("_targets", &SeparateRotateToTop::_targets);
}

generic::Steps SeparateRotateToTop::Apply(BattlerActionEffectPlayParams) { co_return; }

void SeparateRotateToTop::Apply(const BattlerActionEffectPlayParams& playParams, bool isLookingOnCaster) {
  BattlerCard* source = playParams.SourceCard.Get();
  BattlerCard* target = playParams.TargetCard.Get();
  bool flip = isLookingOnCaster && _inverseIfLookingOnCaster;
  if (source != nullptr) {
    const platform::Node* parent = source->OwnerNode().Parent();
    if (parent != nullptr && parent->LocalScale().x < 0) flip = !flip;
  }
  BattlerCard* a = playParams.InvokedOnTarget ? target : source;
  BattlerCard* b = playParams.InvokedOnTarget ? source : target;
  if (a != nullptr && b != nullptr) {
    const glm::vec3 pa = a->CardTransform().Position();
    const glm::vec3 pb = b->CardTransform().Position();
    if (engine::OR::Landscape() ? pa.x > pb.x : pa.z > pb.z) flip = !flip;
  }
  const glm::vec3 scale = flip ? glm::vec3(-1.0F, 1.0F, 1.0F) : glm::vec3(1.0F);
  for (const auto& node : _targets) {
    if (platform::Node* n = node.Get()) n->SetLocalScale(scale);
  }
}

}  // namespace orvik::features::battler
