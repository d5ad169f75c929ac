/*
 * Flies projectile nodes along curves between two cards and plays the effects around a shot. The
 * source effect works out the end points, a distance scale and the mirroring, then starts each
 * flight and trail as a routine of its own on the source card's executor. It keeps those routines
 * so that ResetEffect can stop them, because the set it yields holds just the duration wait and
 * the start effects. The target effect shares no state with the flight: it plays the hit effects
 * on the struck card beside its own duration wait.
 */
#include "features/battler/effects/projectile_effects.h"

#include <glm/geometric.hpp>

#include "engine/orientation/orientation.h"
#include "features/battler/card/battle_wait.h"
#include "features/battler/card/battler_card.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/routines_set.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::features::battler {

namespace {

// The last key's time stands for the curve's length, so keys must be in ascending time order. An
// empty curve gives 0.
float LastKeyTime(const platform::Curve& curve) {
  return curve.Keys().empty() ? 0.0F : curve.Keys().back().time;
}

// Vectors too short to divide by become zero. Two cards on the same spot thus give a shot no
// sideways direction instead of NaN coordinates.
glm::vec3 Normalized(glm::vec3 v) {
  const float length = glm::length(v);
  return length > 0.00001F ? v / length : glm::vec3(0);
}

// Negative frame times are cut to 0, which Launch then replaces with its fixed step.
float FrameTime() { return std::max(generic::RoutineClock().ScaledFrameTime(), 0.0F); }

void StopAll(const BattlerCardEffects& effects) {
  for (const auto& effect : effects.Effects) effect.Stop();
}

// An animator state alone is enough for a set to be played, even with no effect objects in it.
bool Present(const BattlerCardEffects& effects) {
  return !effects.Effects.empty() || !effects.AnimatorState.empty() || !effects.RandomAnimatorState.empty();
}

}  // namespace

// The one field left out is _inited, which is run state and not part of the record.
void BattlerEffectProjectile::Describe(platform::Fields<BattlerEffectProjectile>& f) {
  f.Optional("Delay", &BattlerEffectProjectile::Delay)
      .Optional("Scale", &BattlerEffectProjectile::Scale)
      .Optional("HeightScale", &BattlerEffectProjectile::HeightScale)
      .Optional("LookTowards", &BattlerEffectProjectile::LookTowards)
      .Optional("ReachCurve", &BattlerEffectProjectile::ReachCurve)
      .Optional("HeightCurve", &BattlerEffectProjectile::HeightCurve)
      .Optional("DistanceHeightScale", &BattlerEffectProjectile::DistanceHeightScale)
      .Optional("AngleCurve", &BattlerEffectProjectile::AngleCurve)
      .Optional("OffsetCurve", &BattlerEffectProjectile::OffsetCurve)
      .Optional("DistanceOffsetScale", &BattlerEffectProjectile::DistanceOffsetScale)
      .Optional("_finalOffset", &BattlerEffectProjectile::_finalOffset)
      .Optional("Root", &BattlerEffectProjectile::Root);
}

// Every launch calls this, and the flag keeps the swap to one time, since a second swap would put
// the axes back. The orientation that counts is the one at the first launch.
void BattlerEffectProjectile::Init() {
  if (_inited) return;
  _inited = true;
  if (_finalOffset != glm::vec3(0) && engine::OR::Portrait()) std::swap(_finalOffset.x, _finalOffset.z);
}

// Computes the whole pose afresh from the clock, so nothing builds up from frame to frame. With
// start x 0, target x 10, reach 0.5 and height 2 at scales of 1, the object stands at x 5, raised
// by 2 above the straight line. Reach is not clamped, so a curve that goes above 1 carries the
// shot past the target.
void BattlerEffectProjectile::ApplyChanges(platform::Node& object, const engine::FastTweener& clock,
                                           glm::vec3 start, glm::vec3 target, glm::vec3 side, float heightMul,
                                           float offsetMul) const {
  const float r = clock.CurvePos(ReachCurve);
  const float h = clock.CurvePos(HeightCurve);
  const float o = clock.CurvePos(OffsetCurve);
  glm::vec3 position = start + (target - start) * r + side * (o * offsetMul);
  position.y += h * HeightScale * heightMul;
  object.SetPosition(position);
  // The point looked at lies behind the shot, on the side of the start. Coinciding end points give
  // no direction, so the turn is skipped then.
  if (LookTowards && glm::length(start - target) > 0.00001F) object.LookAt(position + (start - target));
  // Read after LookAt so that its y and z angles survive. The x angle is replaced by the spin,
  // where a curve value of 0.25 means 90 degrees.
  const glm::vec3 angles = object.EulerAngles();
  object.SetRotation(
      glm::quat(glm::radians(glm::vec3(360 * clock.CurvePos(AngleCurve), angles.y, angles.z))));
}

generic::Steps BattlerEffectProjectile::Launch(generic::Ref<platform::Node> object,
                                               generic::Ref<platform::Node> from,
                                               generic::Ref<platform::Node> to, float duration,
                                               float distanceScale, bool mirrored) {
  // Must come before the first use of _finalOffset below, which it may turn for portrait.
  Init();
  if (!object && Root) object = Root;
  if (!object || ReachCurve.Keys().empty() || !from || !to) co_return;
  if (distanceScale != 1) Scale = distanceScale;
  glm::vec3 target = to->Position() - _finalOffset;
  engine::FastTweener clock(LastKeyTime(ReachCurve), Scale);
  // Points from the target back to the source. The side vector is its horizontal perpendicular: n
  // = (0, 0, 1) gives (1, 0, 0), or (-1, 0, 0) when mirrored. It is fixed here for the whole
  // flight, even if the cards move later.
  const glm::vec3 n = Normalized(from->Position() - target);
  const glm::vec3 side = mirrored ? glm::vec3(-n.z, 0, n.x) : glm::vec3(n.z, 0, -n.x);
  // A setting of 0 means that distance does not matter and gives 1. Otherwise both factors
  // multiply: a setting of 0.5 over a distance scale of 3 gives 1.5.
  const float heightMul = DistanceHeightScale == 0 ? 1 : DistanceHeightScale * distanceScale;
  const float offsetMul = DistanceOffsetScale == 0 ? 1 : DistanceOffsetScale * distanceScale;
  // Poses the object at the start of its curves before the delay, so that it does not wait at its
  // previous place.
  ApplyChanges(*object, clock, from->Position(), target, side, heightMul, offsetMul);
  if (Delay > 0) co_yield BattleWait::Seconds(Delay);
  bool landed = false;
  float remaining = duration;
  while (true) {
    co_yield generic::NextFrame();
    // Nodes can disappear while the routine is suspended, so the references are tested again after
    // each frame's yield, before they are used.
    if (!object || !from || !to) co_return;
    // A frame that stands still still brings the shot on, so a battle run to its end lands it.
    const float delta = FrameTime();
    if (!landed) landed = clock.Update(delta > 0 ? delta : 0.1F);
    // Both end points are read again every frame, so the shot follows moving cards, and after
    // landing it stays with the target.
    target = to->Position() - _finalOffset;
    ApplyChanges(*object, clock, from->Position(), target, side, heightMul, offsetMul);
    // The duration runs alongside the flight, not after it. A duration of 0 ends the routine in
    // the landing frame. With 0.25 and frames of 0.1, three frames use it up and the fourth may
    // return, if the shot has landed.
    if (landed && remaining <= 0) co_return;
    if (remaining > 0) remaining -= delta > 0 ? delta : 0.1F;
  }
}

void BattlerAttackActionSourceProjectileEffect::Describe(
    platform::Fields<BattlerAttackActionSourceProjectileEffect>& f) {
  f.Optional("_startEffects", &BattlerAttackActionSourceProjectileEffect::_startEffects)
      .Optional("_projectile", &BattlerAttackActionSourceProjectileEffect::_projectile)
      .Optional("_projectileRoot", &BattlerAttackActionSourceProjectileEffect::_projectileRoot)
      .Optional("_projectiles", &BattlerAttackActionSourceProjectileEffect::_projectiles)
      .Optional("_trails", &BattlerAttackActionSourceProjectileEffect::_trails)
      .Optional("_lookAtTargetInTrails", &BattlerAttackActionSourceProjectileEffect::_lookAtTargetInTrails)
      .Optional("_useTargetAnimatedMount",
                &BattlerAttackActionSourceProjectileEffect::_useTargetAnimatedMount)
      .Optional("_releaseAfterDuration", &BattlerAttackActionSourceProjectileEffect::_releaseAfterDuration)
      .Optional("_distanceDependentDuration",
                &BattlerAttackActionSourceProjectileEffect::_distanceDependentDuration)
      .Optional("_distanceFactor", &BattlerAttackActionSourceProjectileEffect::_distanceFactor);
}

// Ten units at a factor of 1 count as 1, so 20 units at 0.75 give 1.5. The result is always above
// 0 for finite input, and PlayImpl relies on that when it divides by it.
float BattlerAttackActionSourceProjectileEffect::DistanceScale(glm::vec3 from, glm::vec3 to) const {
  if (!_distanceDependentDuration) return 1;
  const float scale = glm::distance(from, to) / 10 * _distanceFactor;
  // A shot over no distance would have no flight time and start effects of unbounded speed.
  return scale > 0 ? scale : 1.0F;
}

generic::Steps BattlerAttackActionSourceProjectileEffect::PlayImpl(BattlerActionEffectPlayParams playParams) {
  _routines.clear();
  Check();
  // Backward play launches nothing and only releases the effect.
  if (playParams.IsBackward) {
    Release();
    co_return;
  }
  BattlerCard* source = playParams.SourceCard.Get();
  if (source == nullptr) co_return;
  if (_releaseAfterDuration) {
    ReleaseAfterDuration(*source);
  } else {
    ReleaseAfterMaxDuration(*source);
  }
  BattlerCard* target = playParams.TargetCard.Get();
  // A negative x scale on the parent marks a mirrored side, where the sideways curve has to bow
  // the other way.
  const platform::Node* initialParent = source->InitialPoint().Parent();
  const bool mirrored = initialParent != nullptr && initialParent->LocalScale().x < 0;
  platform::Node* start = &source->CardTransform();
  platform::Node* end = start;
  float flight = 0;
  // Only shots at a mount get a hold time, so they stay on it after landing. The others keep
  // flight at 0 and end when they land. Without a target the end stays at the source card.
  if (_useTargetAnimatedMount) {
    if (target != nullptr) {
      platform::Node* mount = target->TryGetEffectMountpoint(MountPoint::Animated);
      end = mount != nullptr ? mount : &target->CardTransform();
    }
    flight = _releaseAfterDuration ? _duration : MaxDuration;
  } else if (target != nullptr) {
    end = &target->CardTransform();
  }
  const float distanceScale = DistanceScale(start->Position(), end->Position());
  auto* executor = EffectExecutorOf(source);
  // Without an executor the steps are dropped and nothing flies. The executor is remembered
  // because routines must be stopped where they were started.
  auto start_ = [this, executor](generic::Steps body) {
    if (executor == nullptr) return;
    _routinesExecutor = executor;
    _routines.push_back(executor->StartRoutine(std::move(body)));
  };
  const generic::Ref<platform::Node> from(start);
  const generic::Ref<platform::Node> to(end);
  if (!_projectile.ReachCurve.Keys().empty() && _projectileRoot) {
    _projectileRoot->SetPosition(source->InitialPosition());
    start_(_projectile.Launch(_projectileRoot, from, to, flight, distanceScale, mirrored));
  }
  // The empty reference makes each record fly its own Root. The running steps keep using the
  // record in the vector, so _projectiles must not be resized or reordered while shots are in the
  // air.
  for (auto& projectile : _projectiles)
    start_(projectile.Launch({}, from, to, flight, distanceScale, mirrored));
  if (!_trails.empty()) {
    // Trails run between the cards' initial points unless animated mounts are wanted and found.
    // Without a target both ends are the same node.
    platform::Node* acting =
        _useTargetAnimatedMount ? source->TryGetEffectMountpoint(MountPoint::Animated) : nullptr;
    if (acting == nullptr) acting = &source->InitialPoint();
    platform::Node* aimed = nullptr;
    if (target != nullptr) {
      aimed = _useTargetAnimatedMount ? target->TryGetEffectMountpoint(MountPoint::Animated) : nullptr;
      if (aimed == nullptr) aimed = &target->InitialPoint();
    } else {
      aimed = acting;
    }
    for (const auto& trail : _trails) {
      if (!trail) continue;
      const generic::Ref<platform::Node> a(acting);
      const generic::Ref<platform::Node> b(aimed);
      // Swapping the two nodes makes the trail start from the aimed node instead of the acting
      // one.
      start_(_lookAtTargetInTrails ? trail->Apply(b, a, flight, 1) : trail->Apply(a, b, flight, 1));
    }
  }
  auto set = std::make_shared<generic::RoutinesSet>();
  set->Add(std::make_shared<generic::Routine>(WaitForDuration()));
  // Start effects slow down as the flight gets longer: a distance scale of 2 plays them at 0.5.
  if (Present(_startEffects)) set->Add(source->PlayEffects(&_startEffects, 1 / distanceScale));
  co_yield set;
}

// Routines are stopped before the list and the executor are cleared, as both are needed for
// stopping. The passed executor serves only when none was remembered.
void BattlerAttackActionSourceProjectileEffect::ResetEffect(generic::IRoutineExecutor& executor) {
  StopAll(_startEffects);
  for (const auto& routine : _routines) {
    if (routine != nullptr)
      (_routinesExecutor != nullptr ? *_routinesExecutor : executor).StopRoutine(routine);
  }
  _routines.clear();
  _routinesExecutor = nullptr;
  BattlerActionEffect::ResetEffect(executor);
}

void BattlerAttackActionTargetProjectileEffect::Describe(
    platform::Fields<BattlerAttackActionTargetProjectileEffect>& f) {
  f.Optional("_hitEffects", &BattlerAttackActionTargetProjectileEffect::_hitEffects);
}

// Without a target only the duration wait is left, so the effect still takes its time.
generic::Steps BattlerAttackActionTargetProjectileEffect::PlayImpl(BattlerActionEffectPlayParams playParams) {
  Check();
  BattlerCard* target = playParams.TargetCard.Get();
  if (target != nullptr) ReleaseAfterMaxDuration(*target);
  auto set = std::make_shared<generic::RoutinesSet>();
  if (Present(_hitEffects) && target != nullptr) set->Add(target->PlayEffects(&_hitEffects, 1));
  set->Add(std::make_shared<generic::Routine>(WaitForDuration()));
  co_yield set;
}

void BattlerAttackActionTargetProjectileEffect::ResetEffect(generic::IRoutineExecutor& executor) {
  StopAll(_hitEffects);
  BattlerActionEffect::ResetEffect(executor);
}

}  // namespace orvik::features::battler
