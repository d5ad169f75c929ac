#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/characters/character_states.h"
#include "engine/sound/sound_notifier.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/animation/animator.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Graphic;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::engine {

// On the animator's node: re-broadcasts state entries and exits and the clips' timing events.
class AnimatorEvents final : public platform::Component {
 public:
  generic::Enevt<std::string, ActionType, std::int32_t> OnStateEnter, OnStateExit;
  generic::Enevt<std::string> OnAttackBeginEvent, OnAttackEvent, OnAttackExitEvent;
  generic::Enevt<std::string> OnRangeAttackBeginEvent, OnRangeAttackEvent, OnRangeAttackExitEvent;

  void OnStateEnterEvent(const std::string& label, ActionType action, std::int32_t index) {
    OnStateEnter.Dispatch(label, action, index);
  }
  void OnStateExitEvent(const std::string& label, ActionType action, std::int32_t index) {
    OnStateExit.Dispatch(label, action, index);
  }
  // The clip events, by the names the clips call.
  void AttackBeginEvent(const std::string& key) { OnAttackBeginEvent.Dispatch(key); }
  void AttackHitEvent(const std::string& key) { OnAttackEvent.Dispatch(key); }
  void AttackExitEvent(const std::string& key) { OnAttackExitEvent.Dispatch(key); }
  void RangeBeginEvent(const std::string& key) { OnRangeAttackBeginEvent.Dispatch(key); }
  void RangeHitEvent(const std::string& key) { OnRangeAttackEvent.Dispatch(key); }
  void RangeExitEvent(const std::string& key) { OnRangeAttackExitEvent.Dispatch(key); }
  // Calls the clip event method of that name; false for a name it does not know.
  bool Raise(const std::string& function, const std::string& key);

  void Awake() override;
};

// Placed on animator states with an action label: reports each entry and exit to the AnimatorEvents
// of the animator's node.
class AnimatorBehaviour final : public platform::StateMachineBehaviour {
 public:
  AnimatorBehaviour(std::string label, ActionType action, std::int32_t index)
      : Label(std::move(label)), Action(action), Index(index) {}

  void OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& state,
                    int layer) override;
  void OnStateExit(platform::Animator& animator, const platform::AnimatorStateInfo& state,
                   int layer) override;

  std::string Label;
  ActionType Action = ActionType::None;
  std::int32_t Index = 0;

 private:
  AnimatorEvents* EventsOf(platform::Animator& animator);
  std::map<std::uint64_t, generic::Ref<AnimatorEvents>> _cached;
};

// Turns a character's actions into sound requests.
class CharacterSoundEffects final : public platform::Component {
 public:
  std::string hitGroupName, stunGroupName, attackGroupName, disableGroupName;
  std::map<ActionType, std::string> Sounds;

  static void Describe(platform::Fields<CharacterSoundEffects>& f);
  void Set(const std::string& title);
  static std::string GetSoundTitle(ActionType t, const std::string& title);
  bool Play(const std::string& group, SoundPlayRule rule);
  bool Play(ActionType t);
  bool PlayDamage() { return Play(hitGroupName, SoundPlayRule::PlayIfReady); }
  bool PlayStun() { return Play(stunGroupName, SoundPlayRule::PlayIfReady); }
  bool PlayAttack() { return Play(attackGroupName, SoundPlayRule::PlayIfReady); }
  bool PlayDisable() { return Play(disableGroupName, SoundPlayRule::Unconditional); }
};

// The root of an animated character and the one object the game talks to: its states, its current
// action, the attack timing events of its clips, its sounds, its visibility and shadow.
class CharacterAnimationController final : public platform::Component {
 public:
  static constexpr float TestAttackPeriod = 1.0f;

  generic::Ref<platform::Node> shadow;
  generic::Ref<AnimatorEvents> animatorEvents;
  float animatorSpeed = 1;
  static void Describe(platform::Fields<CharacterAnimationController>& f);

  // A new character from a template; none, leaving nothing behind, when it has no controller.
  static CharacterAnimationController* Spawn(const platform::Node* original,
                                             platform::Node* parent = nullptr);

  ActionType CurrentAction() const { return _currentAction; }
  void SetCurrentAction(ActionType action);
  ActionType PrevAction() const { return _prevAction; }
  std::int32_t CurrentActionIndex = 0;
  bool IsAttacking() const {
    return _currentAction == ActionType::RunAttack || _currentAction == ActionType::Attack;
  }
  bool IsRunning() const {
    return _currentAction == ActionType::Walk || _currentAction == ActionType::Run ||
           _currentAction == ActionType::RunAttack;
  }
  CharacterStates* States() const { return _states.get(); }

  std::function<void(ActionType)> OnSetAction;
  std::function<void(const std::string&)> AttackHitEvent, AttackBeginEvent, AttackExitEvent;
  std::function<void(const std::string&)> RangeAttackHitEvent, RangeAttackBeginEvent, RangeAttackExitEvent;
  std::function<void(const std::string&)> OnEvent;

  void Toggle(bool value);
  void ToggleVisibility(bool value);
  void ToggleShadow(bool value);
  bool PlayHit(bool instant, bool restart);
  bool SetRunning(bool running, bool walk);
  bool SetWalking(bool walking);
  bool SetBoolState(ActionType t, bool value) { return _states->SetBoolState(t, value); }
  void SetAttacking(bool attacking, bool range);
  bool PlaySound(ActionType t);
  bool IsTestAttacking() const { return _testAttack != nullptr; }

  // A shuffle-bag choice among `animCount` variants; `used` holds the ones drawn this cycle.
  static std::int32_t GetNextRndVal(std::set<std::int32_t>& used, std::int32_t current,
                                    std::int32_t animCount);

  void OnAnimatorStateEnter(std::string label, ActionType action, std::int32_t index);
  void OnAttackEvent(std::string key);
  void OnAttackBeginEvent(std::string key);
  void OnAttackExitEvent(std::string key);
  void OnRangeAttackEvent(std::string key);
  void OnRangeAttackBeginEvent(std::string key);
  void OnRangeAttackExitEvent(std::string key);

  void Awake() override;
  void OnDestroy() override;

 private:
  generic::Steps TestAttack();
  void Listen(bool subscribe);

  ActionType _currentAction = ActionType::None;
  ActionType _prevAction = ActionType::None;
  std::vector<generic::Ref<platform::Graphic>> _renderers;
  std::unique_ptr<CharacterStates> _states;
  generic::Ref<CharacterSoundEffects> _soundEffects;
  std::shared_ptr<generic::IRoutine> _testAttack;
};

// Registers the character components with a registry, once.
void InstallCharacterComponents(platform::ComponentRegistry& registry);

}  // namespace orvik::engine
