/*
 * Lets callers speak in actions while the animator works with hashes of state and parameter names.
 * The constructor reads the animator once, so states or parameters that change later do not show
 * up in the tables. Setters that take an action find its hash and pass it to the overload that
 * takes a hash, where 0 means missing and gives false.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "generic/enums/enums.h"
#include "generic/lifetime/ref.h"

namespace orvik::platform {
class Animator;
}

namespace orvik::engine {

// None has no entry in the key tables, so requests for it are refused.
ORVIK_ENUM(ActionType, std::int32_t, None = 0, Idle = 1, Walk = 2, Jump = 3, Run = 4, RunAttack = 5,
           Attack = 6, RangeAttack = 7, Taunt = 8, Hit = 9, Stun = 10, Disable = 11, Dissolve = 12,
           Spawn = 13, View = 14, Open = 15, Block = 16)
ORVIK_ENUM(ActionSequenceType, std::int32_t, Rnd = 0, Serial = 1, RndAllowRepeat = 2)

// The state variants of one action: the unnumbered state and the numbered ones that exist.
struct StatePack {
  // Hash of the unnumbered state, 0 if the animator has none.
  std::int32_t Value = 0;
  // Hashes in rising order of variant number. The index is not the number, as missing variants
  // leave no hole.
  std::vector<std::int32_t> Values;

  // Another numbered variant than the last one; the unnumbered state when there are fewer than two.
  std::int32_t GetRandValue();
  // The numbered variants in turn.
  std::int32_t GetNextValue();

 private:
  // Index into Values, shared by the random and the serial choice, so each continues from where
  // the other left off.
  std::int32_t _current = 0;
};

// What an animator built to the character naming convention actually has: which action states,
// variants and parameters; requests in terms of actions answer false for what is missing.
class CharacterStates {
 public:
  using KeyTable = std::vector<std::pair<ActionType, std::string_view>>;
  static const KeyTable& TriggerKeys();
  static const KeyTable& BoolKeys();
  static const KeyTable& IntKeys();
  static const KeyTable& StateKeys();
  static const KeyTable& AltStateKeys();

  explicit CharacterStates(platform::Animator* animator);

  // Null when the constructor got no animator or one without a controller, so test it before use.
  platform::Animator* Animator() const { return _animator.Get(); }
  const std::string& Title() const { return _title; }
  bool CheckAnimator() const { return Animator() != nullptr; }

  bool HasState(ActionType t) const;
  bool HasState(std::int32_t hash) const;
  std::int32_t GetStateCount(ActionType t) const;
  std::int32_t GetState(ActionType t, std::int32_t p) const;
  std::int32_t GetState(std::string_view name) const;
  static std::string GetStateTitle(std::string_view s, std::int32_t p);
  static std::string GetStateTitle(ActionType t);
  std::int32_t GetParam(std::string_view name) const;
  bool CheckBool(ActionType t) const;
  bool GetBool(ActionType t) const;
  bool GetBool(std::int32_t hash) const;
  // Tells of the melee bool only; a range attack has its own.
  bool GetAttacking() const { return GetBool(ActionType::Attack); }

  bool SetBool(ActionType t, bool value);
  bool SetBool(std::int32_t hash, bool value);
  bool SetInt(ActionType t, std::int32_t value);
  bool SetInt(std::int32_t hash, std::int32_t value);
  bool SetTrigger(ActionType t);
  bool SetTrigger(std::int32_t hash);
  bool ResetTrigger(ActionType t);
  bool ResetTrigger(std::int32_t hash);
  void ResetTriggers();
  bool SetBoolState(ActionType t, bool value);
  bool SetWalking(bool walking) { return SetBoolState(ActionType::Walk, walking); }
  bool SetRunning(bool running, bool walk);
  bool SetAttackBool(ActionType t, bool value);
  bool SetAttacking(bool attacking, bool range) {
    return SetAttackBool(range ? ActionType::RangeAttack : ActionType::Attack, attacking);
  }
  bool TriggerState(ActionType t, bool instant, bool restart);
  bool PlayState(ActionType t, bool rnd, bool restart);
  bool PlayTaunt(bool instant) { return TriggerState(ActionType::Taunt, instant, false); }
  bool TriggerAttack() { return SetTrigger(ActionType::Attack); }
  bool ToggleStun(bool value) { return SetBool(ActionType::Stun, value); }
  bool PlaySpawn();
  bool RandomizeAction(ActionType t, bool reset);
  void RandomizeActions();
  void Randomize(float seconds);

  // The variant count and integer parameter of the actions that have both.
  const std::map<ActionType, std::pair<std::int32_t, std::int32_t>>& ActionCountKey() const {
    return _actionCount;
  }
  // Handed out by reference so that callers can set the order for an action; one without an entry
  // is varied at random.
  std::map<ActionType, ActionSequenceType>& Sequences() { return _actionSequences; }
  const StatePack* Pack(ActionType t) const;
  // Casting const away is allowed because this overload runs only on a non-const object.
  StatePack* Pack(ActionType t) { return const_cast<StatePack*>(std::as_const(*this).Pack(t)); }

 private:
  static std::int32_t Lookup(const std::map<ActionType, std::int32_t>& table, ActionType t);

  generic::Ref<platform::Animator> _animator;
  // The word itself, not an empty string, is what Title gives when no animator was accepted.
  std::string _title = "null";
  // Parameter hashes by action; an entry of 0 marks a parameter that the animator lacks.
  std::map<ActionType, std::int32_t> _triggers, _bools, _ints;
  std::map<ActionType, StatePack> _states;
  // The variant count comes first and the hash of the integer parameter second. Both are
  // std::int32_t, so the compiler will not notice a swap.
  std::map<ActionType, std::pair<std::int32_t, std::int32_t>> _actionCount;
  std::map<ActionType, ActionSequenceType> _actionSequences;
};

}  // namespace orvik::engine
