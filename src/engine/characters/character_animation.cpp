/*
 * Carries animation events from an animator up to game callbacks, and turns game requests into
 * animator states, sounds and visibility. A behaviour on an animator state, or an event in a clip,
 * reaches the AnimatorEvents on the animator's node, which dispatches it to the controller that
 * subscribed. The controller records the current action, has CharacterStates pick the next
 * variant, and passes attack timings on to its std::function members. Its Awake must run before
 * the methods that use _states, because they call through that pointer without a check. Where the
 * animator has no attack states, a routine supplies the hits.
 */
#include "engine/characters/character_animation.h"

#include <algorithm>

#include "generic/random/random.h"
#include "generic/routines/routine_executor.h"
#include "platform/canvas/graphic.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/fields.h"
#include "platform/templates/instantiate.h"

namespace orvik::engine {

using platform::Node;

void InstallCharacterComponents(platform::ComponentRegistry& registry) {
  platform::InstallAnimationComponents(registry);
  // The controller is registered last, so finding it means that an earlier call got through all
  // three, and a repeated call registers nothing more here.
  if (registry.Find(typeid(CharacterAnimationController)) != nullptr) return;
  registry.Register<AnimatorEvents>("AnimatorEvents");
  registry.Register<CharacterSoundEffects>("CharacterSoundEffects");
  registry.Register<CharacterAnimationController>("CharacterAnimationController");
}

// ---- AnimatorEvents ----

bool AnimatorEvents::Raise(const std::string& function, const std::string& key) {
  using Method = void (AnimatorEvents::*)(const std::string&);
  // Names are matched whole and case-sensitively. They differ from the events they end in:
  // "RangeHitEvent" dispatches OnRangeAttackEvent, and "AttackHitEvent" dispatches OnAttackEvent.
  static const std::pair<std::string_view, Method> kMethods[] = {
      {"AttackBeginEvent", &AnimatorEvents::AttackBeginEvent},
      {"AttackHitEvent", &AnimatorEvents::AttackHitEvent},
      {"AttackExitEvent", &AnimatorEvents::AttackExitEvent},
      {"RangeBeginEvent", &AnimatorEvents::RangeBeginEvent},
      {"RangeHitEvent", &AnimatorEvents::RangeHitEvent},
      {"RangeExitEvent", &AnimatorEvents::RangeExitEvent},
  };
  for (const auto& [name, method] : kMethods) {
    if (name == function) {
      (this->*method)(key);
      return true;
    }
  }
  return false;
}

void AnimatorEvents::Awake() {
  // The clips of the node's animator call the timing methods by name.
  if (auto* animator = OwnerNode().GetComponent<platform::Animator>()) {
    // The closure drops the result of Raise, so a clip event with an unknown name passes without
    // effect.
    animator->ClipEventRaised.Subscribe(generic::Handler<std::string, std::string>::Closure(
        this, [this](std::string function, std::string key) { Raise(function, key); }));
  }
}

// ---- AnimatorBehaviour ----

AnimatorEvents* AnimatorBehaviour::EventsOf(platform::Animator& animator) {
  // The cache is keyed by node id, so one behaviour can serve several animators. A node without
  // AnimatorEvents is cached too, as an empty Ref, and is not searched again, so the component has
  // to be on the node before the first state entry or exit.
  std::uint64_t id = animator.OwnerNode().Id();
  auto found = _cached.find(id);
  if (found == _cached.end())
    found = _cached.emplace(id, animator.OwnerNode().GetComponent<AnimatorEvents>()).first;
  return found->second.Get();
}

void AnimatorBehaviour::OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo&, int) {
  if (AnimatorEvents* events = EventsOf(animator)) events->OnStateEnterEvent(Label, Action, Index);
}

void AnimatorBehaviour::OnStateExit(platform::Animator& animator, const platform::AnimatorStateInfo&, int) {
  if (AnimatorEvents* events = EventsOf(animator)) events->OnStateExitEvent(Label, Action, Index);
}

// ---- CharacterSoundEffects ----

void CharacterSoundEffects::Describe(platform::Fields<CharacterSoundEffects>& f) {
  f.Optional("hitGroupName", &CharacterSoundEffects::hitGroupName)
      .Optional("stunGroupName", &CharacterSoundEffects::stunGroupName)
      .Optional("attackGroupName", &CharacterSoundEffects::attackGroupName)
      .Optional("disableGroupName", &CharacterSoundEffects::disableGroupName);
}

// The last part is the action's name in StateKeys, not its enum name: for the title "orc", Hit
// gives "sound_obj_orc_hit" and Disable gives "sound_obj_orc_death". An action missing from that
// table, such as None, leaves the last part empty.
std::string CharacterSoundEffects::GetSoundTitle(ActionType t, const std::string& title) {
  std::string base;
  for (const auto& [action, name] : CharacterStates::StateKeys()) {
    if (action == t) base = std::string(name);
  }
  return "sound_obj_" + title + "_" + base;
}

// Fills the group names that PlayDamage, PlayStun, PlayAttack and PlayDisable read. The Sounds
// map, which Play(ActionType) reads, is left as it is.
void CharacterSoundEffects::Set(const std::string& title) {
  hitGroupName = GetSoundTitle(ActionType::Hit, title);
  stunGroupName = GetSoundTitle(ActionType::Stun, title);
  attackGroupName = GetSoundTitle(ActionType::Attack, title);
  disableGroupName = GetSoundTitle(ActionType::Disable, title);
}

bool CharacterSoundEffects::Play(const std::string& group, SoundPlayRule rule) {
  return SoundNotifier::Play({group, rule, SoundSetting::Clicker, SoundType::ClickerMobSound}, false);
}

// Looks in Sounds alone, so an action without an entry there gives false even when its group name
// is set.
bool CharacterSoundEffects::Play(ActionType t) {
  auto found = Sounds.find(t);
  return found != Sounds.end() && Play(found->second, SoundPlayRule::Unconditional);
}

// ---- CharacterAnimationController ----

void CharacterAnimationController::Describe(platform::Fields<CharacterAnimationController>& f) {
  f.Optional("shadow", &CharacterAnimationController::shadow)
      .Optional("animatorEvents", &CharacterAnimationController::animatorEvents)
      .Optional("animatorSpeed", &CharacterAnimationController::animatorSpeed);
}

CharacterAnimationController* CharacterAnimationController::Spawn(const Node* original, Node* parent) {
  if (!original) return nullptr;
  Node& instance = platform::Instantiate(*original, parent);
  auto* controller = instance.GetComponent<CharacterAnimationController>();
  if (!controller) instance.DestroyNow();
  return controller;
}

void CharacterAnimationController::Awake() {
  _soundEffects = generic::Ref<CharacterSoundEffects>(OwnerNode().GetComponent<CharacterSoundEffects>());
  // Emptied first so that a repeated call does not list a graphic twice.
  _renderers.clear();
  for (platform::Graphic* graphic : OwnerNode().GetComponentsInChildren<platform::Graphic>())
    _renderers.emplace_back(graphic);
  Listen(true);
  // The search takes in inactive nodes, so an animator on a hidden child still gets its tables. A
  // null result is accepted: the CharacterStates then has empty tables and answers false to
  // requests.
  _states = std::make_unique<CharacterStates>(
      OwnerNode().GetComponentInChildren<platform::Animator>(platform::Search::IncludeInactive));
}

void CharacterAnimationController::OnDestroy() { Listen(false); }

// One list serves both directions, so whatever Awake subscribes OnDestroy takes off again; an
// event added here needs no second place. Without an animatorEvents reference no state entry or
// clip event reaches the controller.
void CharacterAnimationController::Listen(bool subscribe) {
  AnimatorEvents* events = animatorEvents.Get();
  if (!events) return;
  events->OnStateEnter.Please(subscribe, this, &CharacterAnimationController::OnAnimatorStateEnter);
  events->OnAttackEvent.Please(subscribe, this, &CharacterAnimationController::OnAttackEvent);
  events->OnAttackBeginEvent.Please(subscribe, this, &CharacterAnimationController::OnAttackBeginEvent);
  events->OnAttackExitEvent.Please(subscribe, this, &CharacterAnimationController::OnAttackExitEvent);
  events->OnRangeAttackEvent.Please(subscribe, this, &CharacterAnimationController::OnRangeAttackEvent);
  events->OnRangeAttackBeginEvent.Please(subscribe, this,
                                         &CharacterAnimationController::OnRangeAttackBeginEvent);
  events->OnRangeAttackExitEvent.Please(subscribe, this,
                                        &CharacterAnimationController::OnRangeAttackExitEvent);
}

// Both fields are updated before OnSetAction runs, so a handler that reads CurrentAction or
// PrevAction sees the new pair. Setting the same action twice makes both equal: Attack after
// Attack leaves Attack as the previous action too.
void CharacterAnimationController::SetCurrentAction(ActionType action) {
  _prevAction = _currentAction;
  _currentAction = action;
  if (OnSetAction) OnSetAction(action);
}

void CharacterAnimationController::Toggle(bool value) { OwnerNode().SetActive(value); }

// Works on the graphics collected in Awake, so one added later is not affected. Unlike Toggle it
// leaves the node active; a graphic that no longer exists is skipped.
void CharacterAnimationController::ToggleVisibility(bool value) {
  for (const auto& renderer : _renderers) {
    if (platform::Graphic* graphic = renderer.Get()) graphic->SetEnabled(value);
  }
}

void CharacterAnimationController::ToggleShadow(bool value) {
  if (Node* node = shadow.Get()) node->SetActive(value);
}

// The sound is requested whether or not the animator had a hit to play; the result speaks for the
// animation only.
bool CharacterAnimationController::PlayHit(bool instant, bool restart) {
  bool played = _states->TriggerState(ActionType::Hit, instant, restart);
  if (CharacterSoundEffects* sounds = _soundEffects.Get()) sounds->Play(ActionType::Hit);
  return played;
}

// True means that the animator has a matching bool parameter, and the current action then follows
// from the state entry it reports. On false no such entry will come, so the action is recorded
// here directly.
bool CharacterAnimationController::SetRunning(bool running, bool walk) {
  if (_states->SetRunning(running, walk)) return true;
  SetCurrentAction(walk ? ActionType::Walk : ActionType::Run);
  return false;
}

// Asks for the walk bool alone, whereas SetRunning may fall back from one gait to the other.
bool CharacterAnimationController::SetWalking(bool walking) {
  if (_states->SetBoolState(ActionType::Walk, walking)) return true;
  SetCurrentAction(ActionType::Walk);
  return false;
}

void CharacterAnimationController::SetAttacking(bool attacking, bool range) {
  // The other kind of attack is cleared first, so that switching from melee to range does not
  // leave both bools set.
  _states->SetAttackBool(range ? ActionType::Attack : ActionType::RangeAttack, false);
  if (_states->SetAttackBool(range ? ActionType::RangeAttack : ActionType::Attack, attacking)) return;
  // The animator has no attack states: a timer stands in for the clips' hit events.
  if (attacking && !_testAttack) {
    // The handle is kept because it marks the timer as running, which stops a second one from
    // starting, and because StopRoutine needs it later.
    _testAttack = OwnerNode().OwnerWorld().Routines().StartRoutine(TestAttack());
  } else if (!attacking && _testAttack) {
    OwnerNode().OwnerWorld().Routines().StopRoutine(_testAttack);
    _testAttack = nullptr;
  }
}

// Never finishes by itself; SetAttacking ends it through StopRoutine. The wait comes before the
// first addition, so the first hit falls a full TestAttackPeriod after the start, not at once.
generic::Steps CharacterAnimationController::TestAttack() {
  float t = 0;
  for (;;) {
    co_yield generic::NextFrame();
    t += OwnerNode().OwnerWorld().Routines().ExecuteRoutineStep();
    // A loop rather than a single test, so a long frame loses no hits: with a period of 1, 0.9
    // gathered and a step of 2.3 make 3.2, which raises three hits and carries about 0.2 over.
    while (t >= TestAttackPeriod) {
      t -= TestAttackPeriod;
      if (AttackHitEvent) AttackHitEvent(std::string());
    }
  }
}

bool CharacterAnimationController::PlaySound(ActionType t) {
  CharacterSoundEffects* sounds = _soundEffects.Get();
  return sounds && sounds->Play(t);
}

// Keep one set for one animCount, since a full set is itself the source of the next draw. With
// fewer than two variants the answer is 0 and the set stays untouched.
std::int32_t CharacterAnimationController::GetNextRndVal(std::set<std::int32_t>& used, std::int32_t current,
                                                         std::int32_t animCount) {
  if (animCount < 2) return 0;
  std::int32_t result;
  if (static_cast<std::int32_t>(used.size()) < animCount) {
    std::vector<std::int32_t> free;
    for (std::int32_t i = 0; i < animCount; ++i) {
      if (!used.contains(i)) free.push_back(i);
    }
    result =
        free[static_cast<std::size_t>(generic::random_utils::Next(static_cast<std::int32_t>(free.size())))];
  } else {
    // The cycle is complete. Leaving out the current variant prevents a repeat across the
    // boundary: with three variants, {0,1,2} used and 2 current, the draw is from {0,1}. If it
    // gives 1, the new cycle starts as {1}, and the next draw is from {0,2}.
    used.erase(current);
    std::vector<std::int32_t> rest(used.begin(), used.end());
    result =
        rest[static_cast<std::size_t>(generic::random_utils::Next(static_cast<std::int32_t>(rest.size())))];
    used.clear();
  }
  used.insert(result);
  return result;
}

// The variant number is changed on entering a state, so it is ready for the next time the animator
// chooses among that action's variants.
void CharacterAnimationController::OnAnimatorStateEnter(std::string, ActionType action, std::int32_t) {
  SetCurrentAction(action);
  _states->RandomizeAction(action, false);
}

// This and the handlers below hand the clip's key on to the game. The test is needed because
// calling an empty std::function throws.
void CharacterAnimationController::OnAttackEvent(std::string key) {
  if (AttackHitEvent) AttackHitEvent(key);
}
void CharacterAnimationController::OnAttackBeginEvent(std::string key) {
  if (AttackBeginEvent) AttackBeginEvent(key);
}
void CharacterAnimationController::OnAttackExitEvent(std::string key) {
  if (AttackExitEvent) AttackExitEvent(key);
}
void CharacterAnimationController::OnRangeAttackEvent(std::string key) {
  if (RangeAttackHitEvent) RangeAttackHitEvent(key);
}
void CharacterAnimationController::OnRangeAttackBeginEvent(std::string key) {
  if (RangeAttackBeginEvent) RangeAttackBeginEvent(key);
}
void CharacterAnimationController::OnRangeAttackExitEvent(std::string key) {
  if (RangeAttackExitEvent) RangeAttackExitEvent(key);
}

}  // namespace orvik::engine
