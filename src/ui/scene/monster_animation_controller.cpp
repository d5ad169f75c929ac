/*
 * Turns a monster's hits, death, attacks and movement into animator parameters, sounds and node
 * switches. Hits and deaths share one step that sets the hit trigger and the death bool, and both
 * stamp the time of the last interaction. The taunt routine reads that stamp and acts only after a
 * quiet spell of scaled time, by a numbered taunt or by briefly raising the attack bool. Variant
 * numbers come from bags kept per model.
 */
#include "ui/scene/monster_animation_controller.h"

#include <cmath>

#include "engine/characters/character_animation.h"
#include "generic/random/random.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/wait.h"
#include "platform/animation/animator.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::ui::scene {

std::int32_t MonsterAnimationController::DamageTrigger() {
  static const std::int32_t id = platform::AnimatorHash("hit");
  return id;
}
std::int32_t MonsterAnimationController::DeathBool() {
  static const std::int32_t id = platform::AnimatorHash("death");
  return id;
}
std::int32_t MonsterAnimationController::AttackBool() {
  static const std::int32_t id = platform::AnimatorHash("attack");
  return id;
}
std::int32_t MonsterAnimationController::AtkNum() {
  static const std::int32_t id = platform::AnimatorHash("atk_num");
  return id;
}
std::int32_t MonsterAnimationController::TauntNum() {
  static const std::int32_t id = platform::AnimatorHash("taunt_num");
  return id;
}
std::int32_t MonsterAnimationController::TauntTrigger() {
  static const std::int32_t id = platform::AnimatorHash("taunt");
  return id;
}

// The child is searched for again whenever the ref is empty, so an animator that appears later is
// still found. SoundEffects instead looks once and remembers a miss.
platform::Animator* MonsterAnimationController::Animator() {
  if (!_animatorLooked || !_animator) {
    _animatorLooked = true;
    _animator = OwnerNode().GetComponentInChildren<platform::Animator>(platform::Search::IncludeInactive);
  }
  return _animator.Get();
}

engine::CharacterSoundEffects* MonsterAnimationController::SoundEffects() {
  if (!_soundEffectsLooked) {
    _soundEffectsLooked = true;
    _soundEffects = OwnerNode().GetComponent<engine::CharacterSoundEffects>();
  }
  return _soundEffects.Get();
}

void MonsterAnimationController::SetIsMoving(bool value) {
  for (auto& node : _gameObjectsOnMove)
    if (auto* n = node.Get()) n->SetActive(value);
  for (auto& node : _gameObjectsOnStationary)
    if (auto* n = node.Get()) n->SetActive(!value);
}

void MonsterAnimationController::SetRotationAngle(float value) {
  if (!_rotationRoot) _rotationRoot = OwnerNode().Find("RotationRoot");
  platform::Node* root = _rotationRoot.Get();
  if (root == nullptr) return;
  glm::vec3 euler = root->LocalEulerAngles();
  auto positive = [](float a) { return a < 0 ? a + 360.0F : a; };
  // Only y is replaced, by the model's own offset plus the angle: offset 90 and value 120 give
  // 210. Negative x and z are written back as their positive equals, -10 as 350.
  root->SetLocalEulerAngles({positive(euler.x), _rotationOffset + value, positive(euler.z)});
}

double MonsterAnimationController::Now() const { return generic::RoutineClock().ScaledTime(); }

void MonsterAnimationController::Animate(bool dead) {
  if (auto* animator = Animator()) {
    // Drop a pending taunt, or it could still play after the hit.
    if (HasTauntsOrAttacks()) animator->ResetTrigger(TauntTrigger());
    animator->SetTrigger(DamageTrigger());
    animator->SetBool(DeathBool(), dead);
  }
}

void MonsterAnimationController::PlayDamage(bool dead) {
  Animate(dead);
  if (auto* sounds = SoundEffects()) sounds->PlayDamage();
  _lastInteractionTime = Now();
}

void MonsterAnimationController::PlayDeath() {
  Animate(true);
  if (auto* sounds = SoundEffects()) sounds->PlayDisable();
  _lastInteractionTime = Now();
}

void MonsterAnimationController::SetAttacking(bool attacking) {
  auto* animator = Animator();
  if (animator == nullptr) return;
  if (HasTauntsOrAttacks()) animator->ResetTrigger(TauntTrigger());
  if (_atkAnimCount > 0) animator->SetBool(AttackBool(), attacking);
  // The number is drawn when an attack begins, not when it ends; a model with a single attack
  // leaves atk_num alone.
  if (attacking && _atkAnimCount > 1)
    animator->SetInteger(AtkNum(),
                         GetNextRndVal(_playedAtks, _atkAnimCount, generic::random_utils::Shared()));
}

// Does not touch the hit trigger; a caller that restarts the model resets it as well, as
// SpawnObstacleWithOffset does.
void MonsterAnimationController::ResetTriggers() {
  auto* animator = Animator();
  if (animator == nullptr) return;
  if (HasTauntsOrAttacks()) {
    animator->ResetTrigger(TauntTrigger());
    if (_atkAnimCount > 0) animator->SetBool(AttackBool(), false);
  }
  animator->SetBool(DeathBool(), false);
}

void MonsterAnimationController::Randomize(float seconds) {
  if (auto* animator = Animator()) animator->Step(seconds);
}

// With count 3 and played {0, 2}, only 1 is left and is returned; the next call finds the bag
// full, empties it and may draw 1 again at once. A count below 2 gives 0 and leaves the set alone.
std::int32_t MonsterAnimationController::GetNextRndVal(std::set<std::int32_t>& played, std::int32_t count,
                                                       generic::Random& random) {
  if (count < 2) return 0;
  std::int32_t result = 0;
  if (static_cast<std::int32_t>(played.size()) >= count) {
    played.clear();
    result = random.Next(0, count);
  } else {
    std::vector<std::int32_t> left;
    for (std::int32_t i = 0; i < count; ++i)
      if (!played.contains(i)) left.push_back(i);
    result = left[static_cast<std::size_t>(random.Next(0, static_cast<std::int32_t>(left.size())))];
  }
  played.insert(result);
  return result;
}

void MonsterAnimationController::TryEnableTaunts(bool atkTaunts) {
  if (!_enableTaunts) return;
  // Stop the running routine first, so that two never taunt on one model.
  DisableTaunts();
  _tauntRoutine = StartRoutine(Taunt(atkTaunts));
}

void MonsterAnimationController::DisableTaunts() {
  if (_tauntRoutine == nullptr) return;
  StopRoutine(_tauntRoutine);
  // Taunting() reads this pointer, so it has to be emptied along with the stop.
  _tauntRoutine.reset();
  if (auto* animator = Animator()) animator->SetInteger(TauntNum(), 0);
}

generic::Steps MonsterAnimationController::Taunt(bool atkTaunts) {
  co_yield generic::Wait::ScaledSeconds(TauntQuietSeconds);
  while (true) {
    // A hit during the wait moves the deadline, so it is worked out again after each sleep: waking
    // at 10 with the last hit at 4 gives 4, and the routine sleeps on until 14.
    double quiet = _lastInteractionTime + TauntQuietSeconds - Now();
    while (quiet > 0) {
      co_yield generic::Wait::ScaledSeconds(quiet);
      quiet = _lastInteractionTime + TauntQuietSeconds - Now();
    }
    if (atkTaunts) {
      SetAttacking(true);
    } else {
      std::int32_t next =
          GetNextRndVal(_playedTaunts, _tauntAnimationsCount, generic::random_utils::Shared());
      if (auto* animator = Animator()) {
        // Taunts count from 1 here, because DisableTaunts writes 0 for none.
        animator->SetInteger(TauntNum(), next + 1);
        animator->SetTrigger(TauntTrigger());
      }
    }
    // Keep the attack bool up over a frame; lowered in the same step, it would be gone before the
    // animator could act on it.
    co_yield generic::NextFrame();
    if (atkTaunts) SetAttacking(false);
    co_yield generic::Wait::ScaledSeconds(TauntQuietSeconds);
  }
}

// Enabling the component does not bring the taunts back; a caller has to use TryEnableTaunts
// again.
void MonsterAnimationController::OnDisable() { DisableTaunts(); }

void MonsterAnimationController::Describe(platform::Fields<MonsterAnimationController>& f) {
  f.Optional("rotationOffset", &MonsterAnimationController::_rotationOffset)
      .Optional("onMove", &MonsterAnimationController::_gameObjectsOnMove)
      .Optional("onStationary", &MonsterAnimationController::_gameObjectsOnStationary)
      .Optional("attacks", &MonsterAnimationController::_atkAnimCount)
      .Optional("enableTaunts", &MonsterAnimationController::_enableTaunts)
      .Optional("taunts", &MonsterAnimationController::_tauntAnimationsCount);
}

}  // namespace orvik::ui::scene
