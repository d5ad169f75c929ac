#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generic/events/enevt.h"
#include "platform/scene/component.h"

namespace orvik::platform {

class Animator;
struct FrameTime;
template <class T>
class Fields;

// The integer hash of a state name, state path, tag or parameter name; stable across runs.
std::int32_t AnimatorHash(std::string_view name);

// What a layer reports of one state while it plays.
struct AnimatorStateInfo {
  std::int32_t fullPathHash = 0;  // of "Base Layer." and the state's name
  std::int32_t shortNameHash = 0;
  std::int32_t tagHash = 0;
  float normalizedTime = 0;  // 0 at the start, 1 at the end of one pass, past 1 while it loops
  float length = 0;          // seconds of one pass
  bool loop = false;
  bool IsName(std::string_view name) const {
    std::int32_t hash = AnimatorHash(name);
    return hash == fullPathHash || hash == shortNameHash;
  }
};

// Told when the states it is attached to are entered and left.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) {
    (void)animator, (void)state, (void)layer;
  }
  virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) {
    (void)animator, (void)state, (void)layer;
  }
};

enum class AnimatorParameterType : std::uint8_t { Float, Int, Bool, Trigger };

// A state machine of one layer: named states with a length, a tag and behaviours, parameters, and
// transitions taken on parameter conditions or at the end of a pass. Shared by every animator using it.
struct AnimatorController {
  struct Condition {
    std::string parameter;
    bool whenTrue = true;  // for booleans; a trigger is consumed when the transition is taken
  };
  struct Transition {
    std::string to;
    std::vector<Condition> conditions;
    std::optional<float> exitTime;  // normalized time after which it may be taken
    float duration = 0;             // seconds of the cross-fade
  };
  struct State {
    std::string name;
    float length = 1;
    bool loop = false;
    std::string tag;
    std::string clip;  // an AnimationClip by name, sampled on the node as the state plays
    std::vector<Transition> transitions;
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
  };
  struct Parameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;
  };

  static constexpr std::string_view LayerName = "Base Layer";

  std::vector<State> states;         // the first is the default state
  std::vector<Transition> anyState;  // taken from whatever state plays
  std::vector<Parameter> parameters;

  // Controllers that templates name in an animator's "controller" field.
  static void Register(std::string name, std::shared_ptr<const AnimatorController> controller);
  static std::shared_ptr<const AnimatorController> Find(std::string_view name);
};

// Plays an animator controller on its node: one layer, its current state and, while a cross-fade
// runs, its next state, stepped each frame by the scaled frame time times Speed.
class Animator final : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  const AnimatorController* Controller() const;
  void SetController(std::shared_ptr<const AnimatorController> controller);
  float Speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }

  int LayerCount() const { return Controller() ? 1 : 0; }
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  // Whether it has entered its first state: reading the current state enters it.
  bool Started() const { return _started; }
  // Whether layer `layer` has a state of that full-path or short-name hash.
  bool HasState(int layer, std::int32_t stateHash) const;
  // Plays a state from `normalizedTime` (none: from the start), at once and without a cross-fade.
  void Play(std::int32_t stateHash, int layer = -1, std::optional<float> normalizedTime = std::nullopt);
  void Play(std::string_view stateName, int layer = -1, std::optional<float> normalizedTime = std::nullopt) {
    Play(AnimatorHash(stateName), layer, normalizedTime);
  }

  // Parameters by the hash of their names; an unknown one reads as the default and is not written.
  const std::vector<AnimatorController::Parameter>& Parameters() const;
  bool GetBool(std::int32_t hash) const;
  void SetBool(std::int32_t hash, bool value);
  std::int32_t GetInteger(std::int32_t hash) const;
  void SetInteger(std::int32_t hash, std::int32_t value);
  float GetFloat(std::int32_t hash) const;
  void SetFloat(std::int32_t hash, float value);
  void SetTrigger(std::int32_t hash);
  void ResetTrigger(std::int32_t hash);
  // How many times a parameter was written with a changed value: for tests and tools.
  std::size_t ParameterWrites() const { return _writes; }

  // Advances the state machine by `seconds` (already scaled), taking transitions.
  void Step(float seconds);
  void Update(const FrameTime& time) override;

  // Clip events: the method name and its text argument, raised when a pass crosses the marked time.
  struct ClipEvent {
    std::string state;
    float normalizedTime = 0;
    std::string function;
    std::string argument;
  };
  void AddClipEvent(ClipEvent event) { _clipEvents.push_back(std::move(event)); }
  generic::Enevt<std::string, std::string> ClipEventRaised;  // function, argument

  std::string controllerName;  // resolved through AnimatorController::Find on first need
  static void Describe(Fields<Animator>& f);

 private:
  struct Playing {
    const AnimatorController::State* state = nullptr;
    float time = 0;  // normalized
  };
  const AnimatorController::State* FindState(std::int32_t hash) const;
  const AnimatorController::Parameter* FindParameter(std::int32_t hash) const;
  AnimatorStateInfo Info(const Playing& playing) const;
  bool ConditionsHold(const AnimatorController::Transition& transition) const;
  void Begin(const AnimatorController::Transition& transition);
  void Enter(const Playing& playing);
  void Exit(const Playing& playing);
  void EnsureStarted();
  void RaiseClipEvents(const AnimatorController::State& state, float from, float to);
  void SampleClip(const Playing& playing);

  mutable std::shared_ptr<const AnimatorController> _controller;
  float _speed = 1;
  std::map<std::int32_t, float> _values;
  Playing _current;
  std::optional<Playing> _next;
  float _fadeLeft = 0;
  bool _started = false;
  std::size_t _writes = 0;
  std::vector<ClipEvent> _clipEvents;
};

}  // namespace orvik::platform

namespace orvik::platform {
class ComponentRegistry;
// Registers the animation components with a registry, once.
void InstallAnimationComponents(ComponentRegistry& registry);
}  // namespace orvik::platform
