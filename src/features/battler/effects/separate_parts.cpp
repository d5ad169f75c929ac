/*
 * Fits objects of an action effect to the current play by setting their scale, position, particle
 * seed or material value from the play's parameters. All parts but the projectile one finish
 * without yielding, so their values are computed once per play and do not follow later movement.
 * Parts whose cards, camera or objects are missing skip the work that needs them. Scaling and
 * stretching share a camera lookup and measure the screen in world units through it. The mirroring
 * part does its work in a separate two-argument Apply.
 */
#include "features/battler/effects/separate_parts.h"

#include <cmath>
#include <memory>

#include <glm/geometric.hpp>

#include "engine/orientation/orientation.h"
#include "features/battler/card/battler_card.h"
#include "features/battler/locations/battler_location.h"
#include "generic/random/random.h"
#include "generic/routines/routines_set.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/templates/fields.h"
#include "platform/world/camera.h"
#include "platform/world/particle_system.h"
#include "platform/world/world_renderable.h"

namespace orvik::features::battler {

void SeparateEffectPartBase::Describe(platform::Fields<SeparateEffectPartBase>&) {}

generic::Steps SeparateEffectPartBase::Apply(BattlerActionEffectPlayParams) { co_return; }

void SepScaleNormalizer::Describe(platform::Fields<SepScaleNormalizer>& f) {
  f.Optional("_obj", &SepScaleNormalizer::_obj).Optional("_useTarget", &SepScaleNormalizer::_useTarget);
}

// Sets the inverse of the card's scale: a card at 2 gives the object 0.5, and the product is 1
// again. A card scale of 0 has no inverse, so the object is left as it is.
generic::Steps SepScaleNormalizer::Apply(BattlerActionEffectPlayParams playParams) {
  BattlerCard* card = _useTarget ? playParams.TargetCard.Get() : playParams.SourceCard.Get();
  platform::Node* obj = _obj.Get();
  if (card == nullptr || obj == nullptr) co_return;
  const float s = card->Scale;
  if (s != 1.0F && s != 0.0F) {
    obj->SetLocalScale(glm::vec3(1.0F / s));
  } else if (s == 1.0F && obj->LocalScale().x != 1.0F) {
    // Clears what an earlier play at another card scale left behind. Testing x is enough for that,
    // because this method writes the same value to all three axes. An object given some other
    // scale by hand is set to 1 here too.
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
  // Each group draws its own seed, so systems match within their group without being tied to the
  // other groups.
  for (const auto& group : _sameRandomSystems) group.Apply();
  co_return;
}

void SeparateProjectile::Describe(platform::Fields<SeparateProjectile>& f) {
  f.Optional("_distanceDependentDuration", &SeparateProjectile::_distanceDependentDuration)
      .Optional("_distanceFactor", &SeparateProjectile::_distanceFactor)
      .Optional("_projectiles", &SeparateProjectile::_projectiles);
}

// Launches every projectile record between the two cards. The flights work on the records in
// _projectiles, so the vector must stay unchanged until they end.
generic::Steps SeparateProjectile::Apply(BattlerActionEffectPlayParams playParams) {
  BattlerCard* source = playParams.SourceCard.Get();
  if (source == nullptr) co_return;
  BattlerCard* target = playParams.TargetCard.Get();
  platform::Node& from = source->CardTransform();
  platform::Node& to = target != nullptr ? target->CardTransform() : from;
  float scale = 1.0F;
  // Ten units at a factor of 1 give a scale of 1, so 15 units at a factor of 2 give 3.
  if (_distanceDependentDuration)
    scale = glm::distance(from.Position(), to.Position()) / 10.0F * _distanceFactor;
  const platform::Node* parent = source->InitialPoint().Parent();
  const bool flipped = parent != nullptr && parent->LocalScale().x < 0;
  auto set = std::make_shared<generic::RoutinesSet>();
  for (auto& projectile : _projectiles) {
    // The empty reference selects each record's own Root, and the duration of 0 ends each flight
    // as soon as it lands.
    set->Add(projectile.Launch({}, generic::Ref<platform::Node>(&from), generic::Ref<platform::Node>(&to),
                               0.0F, scale, flipped));
  }
  co_yield set;
}

namespace {
// The kept camera, else the battle camera of the scene, which is kept from then on.
const platform::Camera* BattleCamera(const platform::Node& node, generic::Ref<platform::Camera>& kept) {
  // The reference passed in is the caller's own field, so a camera found here is reused by later
  // plays. If no node carries the tag the result is null, and the next play searches again.
  if (kept.Get() == nullptr) {
    if (platform::Node* tagged = node.OwnerWorld().FindWithTag("BattlerCamera"))
      kept = generic::Ref<platform::Camera>(tagged->GetComponent<platform::Camera>());
  }
  return kept.Get();
}
}  // namespace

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
  const platform::Camera* camera = BattleCamera(OwnerNode(), _mainCamera);
  if (camera == nullptr) co_return;
  // The height difference between camera and card stands for the view depth, which is exact for a
  // camera looking straight down.
  const float depth = std::abs(camera->OwnerNode().Position().y - source->InitialPosition().y);
  const glm::vec2 screen = camera->ScreenSize();
  const bool portrait = engine::OR::Portrait();
  const glm::vec3 p0 = camera->ScreenToWorldPoint({0, 0, depth});
  // Together with the screen origin this spans the shorter side: the width in portrait, the height
  // in landscape.
  const glm::vec3 p1 =
      camera->ScreenToWorldPoint(portrait ? glm::vec3(screen.x, 0, depth) : glm::vec3(0, screen.y, depth));
  const float side = glm::distance(p0, p1);
  // The landscape factor counts only when it is above 0, so leaving it at 0 applies _factor in
  // both orientations.
  const float factor = !portrait && _landscapeOrientationFactor > 0 ? _landscapeOrientationFactor : _factor;
  // The factor works as a percentage of the side: a side of 12 units at a factor of 50 gives a
  // scale of 6 on all axes.
  const float s = side * factor / 100.0F;
  for (const auto& object : _objects) {
    if (platform::Node* n = object.Get()) n->SetLocalScale(glm::vec3(s));
  }
  co_return;
}

void SeparateSetPosToMaterial::Describe(platform::Fields<SeparateSetPosToMaterial>& f) {
  f.Optional("_transform", &SeparateSetPosToMaterial::_transform)
      .Optional("_propertyNm", &SeparateSetPosToMaterial::_propertyNm)
      .Optional("_target", &SeparateSetPosToMaterial::_target);
}

generic::Steps SeparateSetPosToMaterial::Apply(BattlerActionEffectPlayParams) {
  const platform::Node* from = _transform.Get();
  platform::WorldRenderable* target = _target.Get();
  if (from == nullptr || target == nullptr || _propertyNm.empty()) co_return;
  // The position fills the first three components and the fourth is 0.
  target->GetMaterial().Set(_propertyNm, glm::vec4(from->Position(), 0));
  co_return;
}

void SeparateStretching::Describe(platform::Fields<SeparateStretching>& f) {
  f.Optional("_stretchPoints", &SeparateStretching::_stretchPoints)
      .Optional("_objects", &SeparateStretching::_objects)
      .Optional("_mainCamera", &SeparateStretching::_mainCamera);
}

// Solves origin.y + t * direction.y = y for t. From height 10 with a direction y of -0.5, the
// height 0 is reached at t = 20. Callers must rule out a direction y of 0 first, and a negative
// result means that the height lies behind the origin.
float SeparateStretching::GetDistance(const platform::Ray& ray, float y) {
  return (y - ray.origin.y) / ray.direction.y;
}

// Finds where the view rays through the middles of two opposite screen edges meet the location's
// height, then lays each object from one of these points to the other.
generic::Steps SeparateStretching::Apply(BattlerActionEffectPlayParams playParams) {
  BattlerCard* source = playParams.SourceCard.Get();
  if (_objects.empty() || _stretchPoints != SeparateStretchingPoints::ScreenSides || source == nullptr)
    co_return;
  const platform::Camera* camera = BattleCamera(OwnerNode(), _mainCamera);
  IBattlerLocation* location = source->GetLocationFunc ? source->GetLocationFunc() : nullptr;
  if (camera == nullptr || location == nullptr) co_return;
  const float y = location->LocationObject().Position().y;
  const bool portrait = engine::OR::Portrait();
  // Viewport coordinates run from 0 to 1, so these are the bottom and top edges in portrait and
  // the left and right ones in landscape.
  const platform::Ray r1 = camera->ViewportPointToRay(portrait ? glm::vec2(0.5F, 0) : glm::vec2(0, 0.5F));
  const platform::Ray r2 = camera->ViewportPointToRay(portrait ? glm::vec2(0.5F, 1) : glm::vec2(1, 0.5F));
  // A ray parallel to the field never reaches it.
  if (r1.direction.y == 0 || r2.direction.y == 0) co_return;
  const float t2 = GetDistance(r2, y);
  const glm::vec3 p1 = r1.At(GetDistance(r1, y));
  const glm::vec3 p2 = r2.At(t2);
  const glm::vec2 screen = camera->ScreenSize();
  // Measures the screen across the stretch direction, with the second ray's distance as the depth:
  // its width in portrait, its height in landscape.
  const float width = glm::distance(
      camera->ScreenToWorldPoint({0, 0, t2}),
      camera->ScreenToWorldPoint(portrait ? glm::vec3(screen.x, 0, t2) : glm::vec3(0, screen.y, t2)));
  const glm::vec3 at = source->InitialPosition();
  // When both edges are equally far from the card, the second one becomes the start.
  const bool firstNearer = glm::distance(p1, at) < glm::distance(p2, at);
  const glm::vec3 start = firstNearer ? p1 : p2;
  const glm::vec3 end = firstNearer ? p2 : p1;
  for (const auto& object : _objects) {
    platform::Node* n = object.Get();
    if (n == nullptr) continue;
    n->SetPosition(start);
    // With both points in one place there is no direction to look in, so the rotation is kept.
    if (glm::distance(start, end) > 0) n->LookAt(end);
    // An object 10 units long and wide at scale 1 fits exactly: a gap of 25 units gives a z scale
    // of 2.5. The y scale is kept as it was.
    n->SetLocalScale({width / 10.0F, n->LocalScale().y, glm::distance(start, end) / 10.0F});
  }
  co_return;
}

void SeparateRotateToTop::Describe(platform::Fields<SeparateRotateToTop>& f) {
  f.Optional("_inverseIfLookingOnCaster", &SeparateRotateToTop::_inverseIfLookingOnCaster)
      .Optional("_targets", &SeparateRotateToTop::_targets);
}

generic::Steps SeparateRotateToTop::Apply(BattlerActionEffectPlayParams) { co_return; }

// Three conditions can each reverse the mirroring, so two of them together cancel out. A mirrored
// parent with the first card at x 3 and the second at x 1 in landscape flips twice and ends at
// scale 1.
void SeparateRotateToTop::Apply(const BattlerActionEffectPlayParams& playParams, bool isLookingOnCaster) {
  BattlerCard* source = playParams.SourceCard.Get();
  BattlerCard* target = playParams.TargetCard.Get();
  bool flip = isLookingOnCaster && _inverseIfLookingOnCaster;
  if (source != nullptr) {
    const platform::Node* parent = source->OwnerNode().Parent();
    if (parent != nullptr && parent->LocalScale().x < 0) flip = !flip;
  }
  // For a play invoked on the target the two cards change roles, which reverses the comparison of
  // their places below.
  BattlerCard* a = playParams.InvokedOnTarget ? target : source;
  BattlerCard* b = playParams.InvokedOnTarget ? source : target;
  if (a != nullptr && b != nullptr) {
    const glm::vec3 pa = a->CardTransform().Position();
    const glm::vec3 pb = b->CardTransform().Position();
    // The cards are compared along x in landscape and along z in portrait. Equal places do not
    // flip.
    if (engine::OR::Landscape() ? pa.x > pb.x : pa.z > pb.z) flip = !flip;
  }
  // A full scale is written instead of negating the current one, so repeated plays do not toggle
  // it. Any other scale on these nodes is overwritten.
  const glm::vec3 scale = flip ? glm::vec3(-1.0F, 1.0F, 1.0F) : glm::vec3(1.0F);
  for (const auto& node : _targets) {
    if (platform::Node* n = node.Get()) n->SetLocalScale(scale);
  }
}

}  // namespace orvik::features::battler
