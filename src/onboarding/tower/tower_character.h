// A character of the Tower and Pyramid games: a model with look variants, a strength counter shown
// above it on its plate, its effects, and the routines the games use to attack, be defeated and fall.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "generic/enums/enums.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/animation/curve.h"
#include "platform/scene/component.h"

namespace orvik::engine {
class PrefabFX;
}
namespace orvik::platform {
class Animator;
class SpriteRenderer;
class WorldText;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui::scene {
class MonsterAnimationController;
}

namespace orvik::onboarding {

// `None` as a filter means any type.
ORVIK_ENUM(TowerCharacterType, std::int32_t, None = 0, Player = 1, Bonus = 2, Opponent = 3, Target = 4)
ORVIK_ENUM(TowerCharacterState, std::int32_t, Disabled = 0, Idle = 1, Battling = 2)

// How a scenario describes a character before it is made.
struct TowerCharacterData {
  TowerCharacterType Type = TowerCharacterType::None;
  int Character = 0;  // index into the scenario's character templates
  int Counter = 0;
  int Variant = 0;
  float Shift = 0;  // added to x after placement

  static TowerCharacterData Init(TowerCharacterType type, int counter, int variant, float shift) {
    return {type, 0, counter, variant, shift};
  }
  static TowerCharacterData Init(TowerCharacterType type, int character, int counter, int variant,
                                 float shift) {
    return {type, character, counter, variant, shift};
  }
  static TowerCharacterData Opponent(int character, int counter, int variant, float shift) {
    return {TowerCharacterType::Opponent, character, counter, variant, shift};
  }
  static TowerCharacterData OpponentCounter(int counter, int variant, float shift) {
    return {TowerCharacterType::Opponent, 0, counter, variant, shift};
  }
};

class TowerCharacter final : public platform::Component {
 public:
  static constexpr std::string_view StateRun = "run";
  static constexpr std::string_view StateIdle = "idle";
  static constexpr std::string_view StateAttack = "attack";

  float _height = 0;
  float _size = 1;
  float _fallRotation = 1.8F;  // degrees a second about the depth axis while falling
  float _attackDuration = 1;
  float _disableDuration = 1;  // real seconds
  float _attackEffectsDelay = 0;
  generic::Ref<platform::WorldText> _counterText;
  generic::Ref<platform::WorldText> _counterBlink;
  // The plate the number stands on, under the counter's node: as wide as the number, within its room.
  generic::Ref<platform::SpriteRenderer> _counterPlate;
  std::vector<generic::Ref<ui::scene::MonsterAnimationController>> _controllers;
  std::vector<generic::Ref<engine::PrefabFX>> _attackEffects;
  std::vector<generic::Ref<engine::PrefabFX>> _otherEffects;
  std::vector<generic::Ref<platform::Node>> _objs;
  std::vector<generic::Ref<platform::Node>> _disabled;

  TowerCharacterType Type = TowerCharacterType::None;
  generic::Ref<TowerCharacter> Targ;
  float Delay = 0;
  float ProcDelay = 0;
  int InitialCounter = 0;
  glm::vec3 InitialPosition{0};
  glm::vec3 InitialRotation{0};

  float Size() const { return _size; }
  const std::vector<generic::Ref<platform::Node>>& Objs() const { return _objs; }
  const std::vector<generic::Ref<platform::Node>>& Disabled() const { return _disabled; }
  TowerCharacterState State() const { return _state; }
  void SetState(TowerCharacterState state) { _state = state; }
  ui::scene::MonsterAnimationController* Controller() const { return _controller.Get(); }

  void Init(TowerCharacterType type, int counter, int variant);
  void Init(const TowerCharacterData& data) { Init(data.Type, data.Counter, data.Variant); }
  void SetInitCounter(int value, bool setCounter);
  void ResetCharacter();
  void SetVariant(int value);
  void Disable();
  void Enable();
  generic::Steps DisableRoutine();
  generic::Steps AttackRoutine(bool blend);
  generic::Steps WaitAndPlay(generic::Ref<engine::PrefabFX> effect, float delay);
  generic::Steps WaitAndSpawn(generic::Ref<engine::PrefabFX> effect, glm::vec3 pos, float delay);
  // Waits `delay` seconds of frame time; none at all when it is 0 or less.
  static generic::Steps WaitSeconds(float delay);
  generic::Steps PlayEffect(std::string name, float delay);
  generic::Steps SpawnEffect(std::string name, glm::vec3 pos, float delay);
  void Run(bool value, bool useState);
  void StopRun();
  void SetState(std::string_view state, bool value);
  void Play(std::string_view name);
  void SetSpeed(glm::vec3 value) { _spd = value; }
  glm::vec3 Speed() const { return _spd; }
  // Falls to the ground spinning; `d`, when given, steers the sideways travel by `s`.
  generic::Steps FallRoutine(float gravity, std::optional<platform::Curve> d, float s);
  void SetCenter(glm::vec3 pos);
  void SetCounter(int value);
  generic::Steps BlinkCounter(float t);
  float GetCounterAlpha() const;
  void SetCounterAlpha(float value);
  int GetCounter() const { return _counter; }
  // The width in world units that the counter's number may take; a longer number is set smaller.
  void SetCounterWidth(float width);
  float CounterWidth() const;
  void Randomize(float value);
  void ToggleObjs(bool value);

  static void Describe(platform::Fields<TowerCharacter>& f);

 private:
  platform::Animator* CurrentAnimator() const;
  void FitPlate();
  engine::PrefabFX* FindEffect(std::string_view name) const;

  TowerCharacterState _state = TowerCharacterState::Disabled;
  glm::vec3 _spd{0};
  int _counter = 0;
  generic::Ref<ui::scene::MonsterAnimationController> _controller;
};

}  // namespace orvik::onboarding
