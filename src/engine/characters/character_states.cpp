/*
 * Finds out once, in the constructor, which named states and parameters an animator has, and
 * afterwards answers requests from those tables. Names from the key tables are turned into hashes
 * and kept only if the animator confirms them; 0 takes the place of a missing one. A request looks
 * up its action's hash and then sets a parameter or plays a state, and its bool result tells the
 * caller whether to use a substitute. Variants are chosen either here, by playing a numbered state
 * directly, or by the animator, through an integer parameter that RandomizeAction changes.
 */
#include "engine/characters/character_states.h"

#include "generic/random/random.h"
#include "generic/text/string_extensions.h"
#include "platform/animation/animator.h"
#include "platform/scene/node.h"

namespace orvik::engine {

using platform::AnimatorHash;
using platform::AnimatorParameterType;

// A single numbered variant is not enough to choose from, so Value is returned then too. The drawn
// index is kept, so that the next draw can avoid it.
std::int32_t StatePack::GetRandValue() {
  if (Values.size() < 2) return Value;
  _current = generic::random_utils::Next(static_cast<std::int32_t>(Values.size()), _current);
  return Values[static_cast<std::size_t>(_current)];
}

// The index moves before it is read. With three variants and a fresh pack the order is therefore
// second, third, first, and so on.
std::int32_t StatePack::GetNextValue() {
  if (Values.size() < 2) return Value;
  _current = (_current + 1) % static_cast<std::int32_t>(Values.size());
  return Values[static_cast<std::size_t>(_current)];
}

// Parameter names in this and the next two tables must match the animator's letter for letter, as
// GetParam compares them unchanged. One action can have all three kinds: Attack has "attack_t",
// "attack" and "attack_num".
const CharacterStates::KeyTable& CharacterStates::TriggerKeys() {
  static const KeyTable table = {{ActionType::Attack, "attack_t"},
                                 {ActionType::Taunt, "taunt_t"},
                                 {ActionType::Hit, "hit_t"},
                                 {ActionType::Block, "block_t"}};
  return table;
}

const CharacterStates::KeyTable& CharacterStates::BoolKeys() {
  static const KeyTable table = {{ActionType::Attack, "attack"}, {ActionType::RangeAttack, "range"},
                                 {ActionType::Walk, "walk"},     {ActionType::Run, "run"},
                                 {ActionType::Stun, "stun"},     {ActionType::Dissolve, "dissolve"},
                                 {ActionType::View, "view"}};
  return table;
}

const CharacterStates::KeyTable& CharacterStates::IntKeys() {
  static const KeyTable table = {{ActionType::Attack, "attack_num"},
                                 {ActionType::RangeAttack, "range_num"},
                                 {ActionType::Taunt, "taunt_num"},
                                 {ActionType::Hit, "hit_num"}};
  return table;
}

// These names are camelized before they are hashed as states. CharacterSoundEffects::GetSoundTitle
// builds sound names from them as well, so a changed entry changes both.
const CharacterStates::KeyTable& CharacterStates::StateKeys() {
  static const KeyTable table = {{ActionType::Idle, "battleidle"},
                                 {ActionType::Walk, "walk"},
                                 {ActionType::Run, "run"},
                                 {ActionType::RunAttack, "runattack"},
                                 {ActionType::Attack, "meleeattack"},
                                 {ActionType::RangeAttack, "rangeattack"},
                                 {ActionType::Taunt, "taunt"},
                                 {ActionType::Hit, "hit"},
                                 {ActionType::Stun, "stun"},
                                 {ActionType::Disable, "death"},
                                 {ActionType::Dissolve, "dissolve"},
                                 {ActionType::Jump, "jump"},
                                 {ActionType::Spawn, "spawn"},
                                 {ActionType::View, "viewidle"},
                                 {ActionType::Open, "viewopen"},
                                 {ActionType::Block, "shieldblock"}};
  return table;
}

// Second names, tried when the animator has no state under the StateKeys name.
const CharacterStates::KeyTable& CharacterStates::AltStateKeys() {
  static const KeyTable table = {
      {ActionType::Idle, "idle"}, {ActionType::Attack, "attack"}, {ActionType::Disable, "disable"}};
  return table;
}

namespace {

std::optional<std::string_view> NameIn(const CharacterStates::KeyTable& table, ActionType t) {
  for (const auto& [action, name] : table) {
    if (action == t) return name;
  }
  return std::nullopt;
}

}  // namespace

// Without an animator, or with one that has no controller, the tables stay empty and the title
// keeps its initial text, so requests by action are refused.
CharacterStates::CharacterStates(platform::Animator* animator) {
  if (!animator) return;
  if (!animator->Controller()) return;
  // Must be set before the tables are filled: GetParam and GetState both reach the animator
  // through this Ref and would otherwise give 0 for each name.
  _animator = generic::Ref<platform::Animator>(animator);
  _title = animator->OwnerNode().Name();
  for (const auto& [action, name] : TriggerKeys()) _triggers[action] = GetParam(name);
  for (const auto& [action, name] : BoolKeys()) _bools[action] = GetParam(name);
  for (const auto& [action, name] : IntKeys()) _ints[action] = GetParam(name);
  for (const auto& [action, name] : StateKeys()) {
    StatePack pack;
    pack.Value = GetState(action, 0);
    // Gaps in the numbering are closed up: if only variants 1 and 3 exist, Values holds two
    // hashes, at indices 0 and 1. The unnumbered state is kept apart in Value.
    for (std::int32_t i = 1; i <= 9; ++i) {
      if (std::int32_t hash = GetState(action, i)) pack.Values.push_back(hash);
    }
    // _ints has an entry for each action in IntKeys, with 0 where the animator lacks the
    // parameter, so this test goes by action and not by parameter found. It also means that _ints
    // must be filled before this loop.
    if (_ints.contains(action)) {
      // An action with no state at all counts none, so that callers fall back on their substitutes.
      bool any = pack.Value != 0 || !pack.Values.empty();
      // The unnumbered state is not added to the numbered ones: with one numbered variant beside
      // it the count is 1, with three it is 3.
      std::int32_t count = !any                     ? 0
                           : pack.Values.size() < 2 ? 1
                                                    : static_cast<std::int32_t>(pack.Values.size());
      _actionCount[action] = {count, _ints[action]};
    }
    _states[action] = std::move(pack);
  }
}

// Uses find because operator[] would insert an entry. The result 0 covers both an action that is
// not in the table and a parameter that the animator lacks.
std::int32_t CharacterStates::Lookup(const std::map<ActionType, std::int32_t>& table, ActionType t) {
  auto found = table.find(t);
  return found == table.end() ? 0 : found->second;
}

const StatePack* CharacterStates::Pack(ActionType t) const {
  auto found = _states.find(t);
  return found == _states.end() ? nullptr : &found->second;
}

// Answers from the tables built in the constructor, while the overload below asks the animator
// itself, on layer 0.
bool CharacterStates::HasState(ActionType t) const {
  const StatePack* pack = Pack(t);
  return pack && (!pack->Values.empty() || pack->Value != 0);
}

bool CharacterStates::HasState(std::int32_t hash) const {
  platform::Animator* animator = Animator();
  return animator && animator->HasState(0, hash);
}

std::int32_t CharacterStates::GetStateCount(ActionType t) const {
  const StatePack* pack = Pack(t);
  if (!pack) return 0;
  if (!pack->Values.empty()) return static_cast<std::int32_t>(pack->Values.size());
  return pack->Value != 0 ? 1 : 0;
}

// Number 0 stands for the unnumbered state: "hit" with 2 gives the camelized name followed by "2",
// with 0 the name alone.
std::string CharacterStates::GetStateTitle(std::string_view s, std::int32_t p) {
  std::string title = generic::Camelize(s);
  if (p > 0) title += std::to_string(p);
  return title;
}

std::string CharacterStates::GetStateTitle(ActionType t) {
  return GetStateTitle(NameIn(StateKeys(), t).value_or(""), 0);
}

// The second name is tried for each number separately, so one pack can mix both. For Disable with
// 0 the camelized "death" is looked for first, then "disable".
std::int32_t CharacterStates::GetState(ActionType t, std::int32_t p) const {
  if (auto name = NameIn(StateKeys(), t)) {
    std::int32_t hash = AnimatorHash(GetStateTitle(*name, p));
    if (hash != 0 && HasState(hash)) return hash;
  }
  if (auto alt = NameIn(AltStateKeys(), t)) {
    std::int32_t hash = AnimatorHash(GetStateTitle(*alt, p));
    if (HasState(hash)) return hash;
  }
  return 0;
}

std::int32_t CharacterStates::GetState(std::string_view name) const {
  std::int32_t hash = AnimatorHash(name);
  return HasState(hash) ? hash : 0;
}

// The hash is returned only after the name has been found among the parameters, since hashing
// alone would give a value for a name the animator does not know.
std::int32_t CharacterStates::GetParam(std::string_view name) const {
  platform::Animator* animator = Animator();
  if (!animator) return 0;
  for (const auto& parameter : animator->Parameters()) {
    if (parameter.name == name) return AnimatorHash(name);
  }
  return 0;
}

bool CharacterStates::CheckBool(ActionType t) const { return Lookup(_bools, t) != 0; }

bool CharacterStates::GetBool(ActionType t) const {
  std::int32_t hash = Lookup(_bools, t);
  return hash != 0 && GetBool(hash);
}

bool CharacterStates::GetBool(std::int32_t hash) const {
  platform::Animator* animator = Animator();
  return animator && animator->GetBool(hash);
}

bool CharacterStates::SetBool(ActionType t, bool value) {
  std::int32_t hash = Lookup(_bools, t);
  return hash != 0 && SetBool(hash, value);
}

// The result tells whether the parameter is known, not whether something was written: a value that
// is already set is skipped and still gives true.
bool CharacterStates::SetBool(std::int32_t hash, bool value) {
  platform::Animator* animator = Animator();
  if (hash != 0 && animator && animator->GetBool(hash) != value) animator->SetBool(hash, value);
  return hash != 0;
}

// The contains test keeps operator[] from adding an entry for an action without an integer
// parameter.
bool CharacterStates::SetInt(ActionType t, std::int32_t value) {
  if (!_ints.contains(t)) return false;
  return SetInt(_ints[t], value);
}

bool CharacterStates::SetInt(std::int32_t hash, std::int32_t value) {
  if (hash != 0 && Animator()) Animator()->SetInteger(hash, value);
  return hash != 0;
}

bool CharacterStates::SetTrigger(ActionType t) {
  if (!_triggers.contains(t)) return false;
  return SetTrigger(_triggers[t]);
}

// Stricter than SetBool: a missing animator gives false here too, so true means that the trigger
// was passed on.
bool CharacterStates::SetTrigger(std::int32_t hash) {
  if (hash == 0 || !Animator()) return false;
  Animator()->SetTrigger(hash);
  return true;
}

bool CharacterStates::ResetTrigger(ActionType t) {
  if (!_triggers.contains(t)) return false;
  return ResetTrigger(_triggers[t]);
}

bool CharacterStates::ResetTrigger(std::int32_t hash) {
  if (hash == 0 || !Animator()) return false;
  Animator()->ResetTrigger(hash);
  return true;
}

// Clears integers and bools as well as triggers. Entries with hash 0 need no test here, since the
// overloads ignore them.
void CharacterStates::ResetTriggers() {
  for (const auto& [action, hash] : _triggers) ResetTrigger(hash);
  for (const auto& [action, hash] : _ints) SetInt(hash, 0);
  for (const auto& [action, hash] : _bools) SetBool(hash, false);
}

bool CharacterStates::SetBoolState(ActionType t, bool value) {
  if (!Animator() || !CheckBool(t)) return false;
  return SetBool(t, value);
}

// A gait counts only with both a state and a bool. If the wanted one does not qualify the other
// stands in, so asking to walk on an animator that can only run sets the run bool. Only the chosen
// bool is written.
bool CharacterStates::SetRunning(bool running, bool walk) {
  if (!Animator()) return false;
  auto qualifies = [&](ActionType t) { return HasState(t) && CheckBool(t); };
  ActionType chosen = walk ? ActionType::Walk : ActionType::Run;
  if (!qualifies(chosen)) chosen = walk ? ActionType::Run : ActionType::Walk;
  if (!qualifies(chosen)) return false;
  return SetBool(chosen, running);
}

// The answer goes by the number of state variants, not by the result of SetBool. The controller's
// SetAttacking relies on false here to start its timer.
bool CharacterStates::SetAttackBool(ActionType t, bool value) {
  auto found = _actionCount.find(t);
  if (found == _actionCount.end() || found->second.first < 1) return false;
  SetBool(t, value);
  return true;
}

// An instant request plays a variant directly; otherwise only a trigger is set and the animator's
// own transitions decide. The second way gives false for actions that are not in TriggerKeys, such
// as Stun.
bool CharacterStates::TriggerState(ActionType t, bool instant, bool restart) {
  return instant ? PlayState(t, true, restart) : SetTrigger(t);
}

bool CharacterStates::PlayState(ActionType t, bool rnd, bool restart) {
  if (!HasState(t)) return false;
  StatePack& pack = _states[t];
  std::int32_t state = rnd ? pack.GetRandValue() : pack.GetNextValue();
  if (restart) {
    Animator()->Play(state, 0, 0.01f);
  } else {
    Animator()->Play(state);
  }
  return true;
}

// True is kept for a real spawn state. The idle fallback does start playing but still gives false.
bool CharacterStates::PlaySpawn() {
  if (HasState(ActionType::Spawn)) return PlayState(ActionType::Spawn, true, false);
  if (HasState(ActionType::Idle)) {
    std::int32_t state = _states[ActionType::Idle].GetRandValue();
    Animator()->Play(state, -1, generic::random_utils::NextFloat());
  }
  return false;
}

// Needs at least two variants, and writes a number from 0 to count - 1. In sequence, with a count
// of 3, a current 2 becomes 3 and wraps to 0, and reset starts again at 0. An action without an
// entry in _actionSequences is drawn at random, where reset has no effect.
bool CharacterStates::RandomizeAction(ActionType t, bool reset) {
  auto found = _actionCount.find(t);
  if (found == _actionCount.end() || found->second.first <= 1 || !Animator()) return false;
  auto [count, hash] = found->second;
  std::int32_t current = Animator()->GetInteger(hash);
  std::int32_t next;
  auto sequence = _actionSequences.find(t);
  if (sequence != _actionSequences.end() && sequence->second != ActionSequenceType::Rnd) {
    next = reset ? 0 : current + 1;
  } else {
    next = generic::random_utils::Next(count, current);
  }
  Animator()->SetInteger(hash, next < count ? next : 0);
  return true;
}

void CharacterStates::RandomizeActions() {
  // Goes through all named actions; those without a count, or with a single variant, are turned
  // away by RandomizeAction.
  for (const auto& [action, name] : StateKeys()) RandomizeAction(action, true);
}

void CharacterStates::Randomize(float seconds) {
  if (Animator()) Animator()->Step(seconds);
}

}  // namespace orvik::engine
