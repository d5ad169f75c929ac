/*
 * Runs a one-layer state machine on a node: a step advances the playing state, raises the clip
 * events it crossed, samples its clip, and then takes at most one transition. States and
 * transitions belong to a shared constant controller, while each animator keeps its own parameter
 * values and play times. The machine starts on first use: a step, a play, setting a parameter or
 * reading the current state loads the defaults and enters the first state. During a cross-fade a
 * second state advances alongside, and no transition is looked for until it has taken over.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/animation/clip.h"
#include "platform/frame/frame_time.h"
#include "platform/templates/fields.h"

namespace orvik::platform {
namespace {

std::mutex g_controllersLock;
// A local static is built on first call, so a controller may be registered while other globals are
// still being set up.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Controllers() {
  static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers;
  return controllers;
}

std::int32_t FullPathHash(const AnimatorController::State& state) {
  return AnimatorHash(std::string(AnimatorController::LayerName) + "." + state.name);
}

}  // namespace

std::int32_t AnimatorHash(std::string_view name) {
  // FNV-1a in 32 bits. The arithmetic is unsigned so that overflow wraps, and the byte cast gives
  // the same hash whether char is signed or not.
  std::uint32_t hash = 2166136261u;
  for (char c : name) {
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 16777619u;
  }
  return static_cast<std::int32_t>(hash);
}

void AnimatorController::Register(std::string name, std::shared_ptr<const AnimatorController> controller) {
  std::lock_guard lock(g_controllersLock);
  // A name registered again replaces the entry; animators that already hold the earlier controller
  // keep it alive and go on using it.
  Controllers()[std::move(name)] = std::move(controller);
}

std::shared_ptr<const AnimatorController> AnimatorController::Find(std::string_view name) {
  std::lock_guard lock(g_controllersLock);
  auto found = Controllers().find(name);
  return found == Controllers().end() ? nullptr : found->second;
}

void Animator::Describe(Fields<Animator>& f) { f.Optional("controller", &Animator::controllerName); }

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : _controller(std::move(controller)) {}

const AnimatorController* Animator::Controller() const {
  // A failed lookup is not remembered, so a controller registered later is found on a later call.
  if (!_controller && !controllerName.empty()) _controller = AnimatorController::Find(controllerName);
  return _controller.get();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  _controller = std::move(controller);
  // The next use starts over in the new controller's first state with its defaults. The states
  // that were playing get no exit call.
  _started = false;
  _next.reset();
  _values.clear();
}

const AnimatorController::State* Animator::FindState(std::int32_t hash) const {
  const AnimatorController* controller = Controller();
  if (!controller) return nullptr;
  for (const auto& state : controller->states) {
    // A state named "idle" answers to the hash of "idle" and of "Base Layer.idle"; the first match
    // in the list wins.
    if (FullPathHash(state) == hash || AnimatorHash(state.name) == hash) return &state;
  }
  return nullptr;
}

const AnimatorController::Parameter* Animator::FindParameter(std::int32_t hash) const {
  const AnimatorController* controller = Controller();
  if (!controller) return nullptr;
  for (const auto& parameter : controller->parameters) {
    if (AnimatorHash(parameter.name) == hash) return &parameter;
  }
  return nullptr;
}

const std::vector<AnimatorController::Parameter>& Animator::Parameters() const {
  static const std::vector<AnimatorController::Parameter> kNone;
  const AnimatorController* controller = Controller();
  return controller ? controller->parameters : kNone;
}

void Animator::EnsureStarted() {
  if (_started) return;
  const AnimatorController* controller = Controller();
  if (!controller || controller->states.empty()) return;
  // Set before Enter, so a behaviour that calls back into the animator does not start it a second
  // time.
  _started = true;
  for (const auto& parameter : controller->parameters)
    _values[AnimatorHash(parameter.name)] = parameter.defaultValue;
  _current = {&controller->states.front(), 0};
  Enter(_current);
}

AnimatorStateInfo Animator::Info(const Playing& playing) const {
  AnimatorStateInfo info;
  if (!playing.state) return info;
  info.fullPathHash = FullPathHash(*playing.state);
  info.shortNameHash = AnimatorHash(playing.state->name);
  info.tagHash = playing.state->tag.empty() ? 0 : AnimatorHash(playing.state->tag);
  info.normalizedTime = playing.time;
  info.length = playing.state->length;
  info.loop = playing.state->loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer != 0) return {};
  // Reading may have to enter the first state, which changes the animator behind a const call.
  const_cast<Animator*>(this)->EnsureStarted();
  return Info(_current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (layer != 0 || !_next) return {};
  return Info(*_next);
}

bool Animator::IsInTransition(int layer) const { return layer == 0 && _next.has_value(); }

bool Animator::HasState(int layer, std::int32_t stateHash) const {
  return layer == 0 && FindState(stateHash);
}

void Animator::Enter(const Playing& playing) {
  AnimatorStateInfo info = Info(playing);
  for (const auto& behaviour : playing.state->behaviours) behaviour->OnStateEnter(*this, info, 0);
}

void Animator::Exit(const Playing& playing) {
  AnimatorStateInfo info = Info(playing);
  for (const auto& behaviour : playing.state->behaviours) behaviour->OnStateExit(*this, info, 0);
}

void Animator::Play(std::int32_t stateHash, int layer, std::optional<float> normalizedTime) {
  // Both -1, the default, and 0 mean the one layer.
  if (layer > 0) return;
  EnsureStarted();
  const AnimatorController::State* state = FindState(stateHash);
  if (!state) return;
  // Both states of a running cross-fade have been entered, so the outgoing one is left here and
  // the incoming one just below. Each enter thus gets its exit.
  if (_next) {
    Exit(_current);
    _current = *_next;
    _next.reset();
  }
  Exit(_current);
  _current = {state, normalizedTime.value_or(0)};
  Enter(_current);
}

bool Animator::GetBool(std::int32_t hash) const {
  auto found = _values.find(hash);
  // Any value other than 0 counts as true, which lets ConditionsHold read a raised trigger like a
  // boolean.
  return found != _values.end() && found->second != 0;
}

void Animator::SetBool(std::int32_t hash, bool value) {
  EnsureStarted();
  const auto* parameter = FindParameter(hash);
  if (!parameter || parameter->type != AnimatorParameterType::Bool) return;
  float& slot = _values[hash];
  if (slot != (value ? 1.0f : 0.0f)) ++_writes;
  slot = value ? 1.0f : 0.0f;
}

std::int32_t Animator::GetInteger(std::int32_t hash) const {
  auto found = _values.find(hash);
  return found == _values.end() ? 0 : static_cast<std::int32_t>(found->second);
}

void Animator::SetInteger(std::int32_t hash, std::int32_t value) {
  EnsureStarted();
  const auto* parameter = FindParameter(hash);
  if (!parameter || parameter->type != AnimatorParameterType::Int) return;
  float& slot = _values[hash];
  if (slot != static_cast<float>(value)) ++_writes;
  slot = static_cast<float>(value);
}

float Animator::GetFloat(std::int32_t hash) const {
  auto found = _values.find(hash);
  return found == _values.end() ? 0 : found->second;
}

void Animator::SetFloat(std::int32_t hash, float value) {
  EnsureStarted();
  const auto* parameter = FindParameter(hash);
  if (!parameter || parameter->type != AnimatorParameterType::Float) return;
  _values[hash] = value;
}

void Animator::SetTrigger(std::int32_t hash) {
  EnsureStarted();
  const auto* parameter = FindParameter(hash);
  // Stays raised until a transition that names it begins or ResetTrigger clears it.
  if (parameter && parameter->type == AnimatorParameterType::Trigger) _values[hash] = 1;
}

void Animator::ResetTrigger(std::int32_t hash) {
  const auto* parameter = FindParameter(hash);
  if (parameter && parameter->type == AnimatorParameterType::Trigger) _values[hash] = 0;
}

bool Animator::ConditionsHold(const AnimatorController::Transition& transition) const {
  // An empty list holds; Step decides whether a transition without conditions may be taken.
  for (const auto& condition : transition.conditions) {
    if (GetBool(AnimatorHash(condition.parameter)) != condition.whenTrue) return false;
  }
  return true;
}

void Animator::Begin(const AnimatorController::Transition& transition) {
  const AnimatorController::State* target = FindState(AnimatorHash(transition.to));
  if (!target) return;
  // Triggers are consumed only once the target is known to exist, and only those this transition
  // names.
  for (const auto& condition : transition.conditions) {
    const auto* parameter = FindParameter(AnimatorHash(condition.parameter));
    if (parameter && parameter->type == AnimatorParameterType::Trigger)
      _values[AnimatorHash(condition.parameter)] = 0;
  }
  Playing next{target, 0};
  // Without a fade the old state is left before the new one is entered. With a fade the new one is
  // entered now and the old one left when the fade ends.
  if (transition.duration <= 0) {
    Exit(_current);
    _current = next;
    Enter(_current);
    return;
  }
  _next = next;
  _fadeLeft = transition.duration;
  Enter(*_next);
}

void Animator::RaiseClipEvents(const AnimatorController::State& state, float from, float to) {
  for (const ClipEvent& event : _clipEvents) {
    if (event.state != state.name) continue;
    // Every pass crossed in this step raises the event once.
    float first = std::floor(from), last = std::floor(to);
    for (float pass = first; pass <= last; ++pass) {
      float at = pass + event.normalizedTime;
      // The start of the step counts and its end does not, so a mark on the border of two steps is
      // raised once. Going from 0.9 to 1.2 with a mark at 0.1 tests 0.1 and 1.1, and raises only
      // the second.
      if (at >= from && at < to && (state.loop || pass == 0))
        ClipEventRaised.Dispatch(event.function, event.argument);
    }
  }
}

void Animator::SampleClip(const Playing& playing) {
  if (playing.state->clip.empty()) return;
  auto clip = AnimationClip::Find(playing.state->clip);
  if (!clip) return;
  // A looping state at 2.25 samples a quarter of the way in; one that does not loop holds its last
  // pose from 1 on.
  float pass = playing.state->loop ? playing.time - std::floor(playing.time) : std::min(playing.time, 1.0f);
  // The clip's own length is used, so a clip of 2 seconds in a state of 1 second plays at double
  // speed.
  clip->Sample(OwnerNode(), pass * clip->Length());
}

void Animator::Step(float seconds) {
  EnsureStarted();
  // Without a controller or states nothing is playing, and the code below would follow a null
  // state. A disabled animator is started but not advanced.
  if (!_started || !Enabled()) return;
  auto advance = [&](Playing& playing) {
    // Keeps a state of zero length from dividing by zero.
    float length = playing.state->length > 0 ? playing.state->length : 1e-6f;
    float from = playing.time;
    // Time is kept in passes: half a second at speed 2 in a state of 4 seconds adds 0.25.
    playing.time += seconds * _speed / length;
    if (!playing.state->loop && playing.time > 1 && from <= 1) playing.time = std::max(playing.time, 1.0f);
    RaiseClipEvents(*playing.state, from, playing.time);
    SampleClip(playing);
  };
  advance(_current);
  if (_next) {
    // Both states are sampled in full, the incoming one last; no weight is applied to either.
    advance(*_next);
    _fadeLeft -= seconds * _speed;
    if (_fadeLeft <= 0) {
      Exit(_current);
      _current = *_next;
      _next.reset();
    }
    return;
  }
  const AnimatorController* controller = Controller();
  // These come before the state's own transitions. One that leads to the current state is passed
  // over, or a boolean left true would restart that state on every step.
  for (const auto& transition : controller->anyState) {
    if (!transition.conditions.empty() && ConditionsHold(transition) &&
        AnimatorHash(transition.to) != AnimatorHash(_current.state->name)) {
      Begin(transition);
      return;
    }
  }
  for (const auto& transition : _current.state->transitions) {
    // The time compared is not wrapped, so in a looping state an exit time of 0.9 stays met
    // through all later passes.
    if (transition.exitTime && _current.time < *transition.exitTime) continue;
    // With neither a condition nor an exit time a transition is never taken.
    if (transition.conditions.empty() && !transition.exitTime) continue;
    if (ConditionsHold(transition)) {
      Begin(transition);
      return;
    }
  }
}

void Animator::Update(const FrameTime& time) { Step(static_cast<float>(time.delta)); }

}  // namespace orvik::platform

#include "platform/templates/component_registry.h"

namespace orvik::platform {

void InstallAnimationComponents(ComponentRegistry& registry) {
  // The entry for Animator stands for both, so a repeated call registers nothing.
  if (registry.Find(typeid(Animator)) != nullptr) return;
  registry.Register<Animator>("Animator");
  registry.Register<Animation>("Animation");
}

}  // namespace orvik::platform
