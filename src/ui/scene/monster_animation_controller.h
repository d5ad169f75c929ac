// The component on every monster model: it drives the model's animator (hit, death, attack, taunts),
// swaps its moving and standing decorations, turns it and plays its hit and death sounds.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/scene/component.h"

namespace orvik::generic {
class IRoutine;
class Random;
}  // namespace orvik::generic

namespace orvik::engine {
class CharacterSoundEffects;
}

namespace orvik::platform {
class Animator;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui::scene {

class MonsterAnimationController final : public platform::Component {
 public:
  static constexpr float TauntQuietSeconds = 10;

  // The animator parameters every monster model answers to.
  static std::int32_t DamageTrigger();
  static std::int32_t DeathBool();
  static std::int32_t AttackBool();
  static std::int32_t AtkNum();
  static std::int32_t TauntNum();
  static std::int32_t TauntTrigger();

  float _rotationOffset = 0;
  std::vector<generic::Ref<platform::Node>> _gameObjectsOnMove;
  std::vector<generic::Ref<platform::Node>> _gameObjectsOnStationary;
  std::int32_t _atkAnimCount = 0;
  bool _enableTaunts = true;
  std::int32_t _tauntAnimationsCount = 0;

  platform::Animator* Animator();
  // The hit and death sounds on the same model; none when it has no sounds.
  engine::CharacterSoundEffects* SoundEffects();

  void SetIsMoving(bool value);
  // Turns the child "RotationRoot" about y; a model without one is not turned.
  void SetRotationAngle(float value);
  void PlayDamage(bool dead = false);
  void PlayDeath();
  void SetAttacking(bool attacking);
  void ResetTriggers();
  // Advances the animator, so that copies of one model do not move in step.
  void Randomize(float seconds);
  void TryEnableTaunts(bool atkTaunts);
  void DisableTaunts();
  bool Taunting() const { return _tauntRoutine != nullptr; }

  // Draws the next number of a bag: every number below `count` once, in random order, before any repeats.
  static std::int32_t GetNextRndVal(std::set<std::int32_t>& played, std::int32_t count,
                                    generic::Random& random);

  void OnDisable() override;
  static void Describe(platform::Fields<MonsterAnimationController>& f);

 private:
  void Animate(bool dead);
  bool HasTauntsOrAttacks() const { return _tauntAnimationsCount > 0 || _atkAnimCount > 0; }
  double Now() const;
  generic::Steps Taunt(bool atkTaunts);

  generic::Ref<platform::Animator> _animator;
  bool _animatorLooked = false;
  generic::Ref<engine::CharacterSoundEffects> _soundEffects;
  bool _soundEffectsLooked = false;
  generic::Ref<platform::Node> _rotationRoot;
  std::shared_ptr<generic::IRoutine> _tauntRoutine;
  double _lastInteractionTime = 0;
  std::set<std::int32_t> _playedTaunts;
  std::set<std::int32_t> _playedAtks;
};

}  // namespace orvik::ui::scene
