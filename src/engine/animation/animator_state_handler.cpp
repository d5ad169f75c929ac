/*
 * Polls one animator layer and turns the difference between two successive updates into callbacks.
 * Each Update reads the current state, and the next one during a transition, compares them with
 * the states of the previous Update, and then runs leave, enter and time point handlers in that
 * order. States are keyed by the hash of their full path name, so handlers and curves must be
 * registered under that name. Each state remembers the time it last reached, and its time points
 * fire from the span between that and the new time.
 */
#include "engine/animation/animator_state_handler.h"

#include <algorithm>

#include "generic/text/string_extensions.h"

namespace orvik::engine {

using platform::AnimatorHash;

namespace {

std::string NumberText(float value) { return generic::AggregateItemText(static_cast<double>(value)); }

}  // namespace

// The hash is taken from the member Name, as the parameter has already been moved from. This
// relies on Name being declared before NameHash.
AnimatorState::AnimatorState(std::string name, std::optional<platform::Curve> curve)
    : Name(std::move(name)), NameHash(AnimatorHash(Name)), SpeedCurve(std::move(curve)) {}

// Used for a state met in the animator but never registered. Only its hashes are known, so the
// name is a placeholder.
AnimatorState::AnimatorState(const platform::AnimatorStateInfo& info)
    : Name("[UNKNOWN]"), NameHash(info.fullPathHash), TagHash(info.tagHash), Info(info) {}

// Handlers are compared by pointer, so two separate wrappers of the same function count as
// different. Enter and leave handlers are not searched.
bool AnimatorState::HasHandler(const std::shared_ptr<Handler>& handler) const {
  return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.handler == handler; });
}

// Drops the handler from every time point it was added at, but leaves enter and leave handlers
// alone.
void AnimatorState::RemoveHandler(const std::shared_ptr<Handler>& handler) {
  std::erase_if(_entries, [&](const Entry& e) { return e.handler == handler; });
}

void AnimatorState::Enter() {
  // Iterates over a copy, so a handler may add others to this state while it runs. The copied
  // shared pointers also keep each handler alive until the loop ends.
  for (const auto& handler : std::vector(_enterHandlers)) (*handler)();
}

void AnimatorState::Update() {
  float end = Info.normalizedTime;
  if (Info.loop) {
    FireStateEvents(LastUpdateTime, end);
  } else {
    FireStateEventsNoLoop(LastUpdateTime, end);
  }
  LastUpdateTime = end;
}

void AnimatorState::Leave() {
  // Info still holds the values of the last frame the state was seen, so this normally covers an
  // empty time span: no time point fires again, but the every-update handlers run once more before
  // the leave handlers.
  Update();
  for (const auto& handler : std::vector(_leaveHandlers)) (*handler)();
  // The next entry must count from the start of the state, not from where this one ended.
  LastUpdateTime = 0;
}

void AnimatorState::FireStateEventsNoLoop(float start, float end) { FirePoints(start, end, true); }

// Entries with a negative time fire only when everyUpdate is set. The others fire when their time
// lies in the span from start up to but not including end, so adjoining spans never fire a point
// twice: with updates at 0.3, 0.5 and 0.7, a point at 0.5 fires only in the last.
void AnimatorState::FirePoints(float start, float end, bool everyUpdate) {
  for (const Entry& entry : std::vector(_entries)) {
    bool fires =
        entry.NormalizedTime < 0 ? everyUpdate : start <= entry.NormalizedTime && entry.NormalizedTime < end;
    if (fires) (*entry.handler)();
  }
}

// Maps a span of growing loop time onto points within one loop. From 1.8 to 2.3, the whole part 1
// is removed to give 0.8 to 1.3, then points from 0.8 up to 1 fire, followed by those from 0 up to
// 0.3. Points of a looping state must lie below 1 to fire.
void AnimatorState::FireStateEvents(float start, float end) {
  for (;;) {
    if (end < 0 || start < 0) {
      throw AnimationException("State: " + Name + ". Start time: " + NumberText(start) +
                               ", end time: " + NumberText(end));
    }
    // A looping state restarted in place runs from its start again: its time went back.
    if (start > end) start = 0;
    if (end <= 1) {
      FireStateEventsNoLoop(start, end);
      return;
    }
    if (start <= 1) {
      FireStateEventsNoLoop(start, 1);
      // The handlers of every update have run for this update already.
      FirePoints(0, end - std::floor(end), false);
      return;
    }
    // Both ends shift by the same whole number, which keeps the span's length. Start is then below
    // 1, so the next pass returns.
    float whole = std::floor(start);
    start -= whole;
    end -= whole;
  }
}

float AnimatorState::Speed() const { return SpeedCurve ? SpeedCurve->Evaluate(Info.normalizedTime) : 0; }

// Without a curve list the animator's speed is never touched; a list, even an empty one, makes
// Update set it every time. Two entries whose names hash alike are refused.
AnimatorStateHandler::AnimatorStateHandler(platform::Animator& animator,
                                           std::optional<std::vector<SpeedCurveParameters>> curves, int layer)
    : _animator(&animator), _layer(layer) {
  if (!curves) return;
  _updateSpeedFromCurves = true;
  for (auto& entry : *curves) {
    std::int32_t hash = AnimatorHash(entry.AnimationName);
    if (_states.contains(hash))
      throw AnimationException("Two speed curves for the state " + entry.AnimationName);
    _states.emplace(hash, std::make_unique<AnimatorState>(entry.AnimationName, std::move(entry.Curve)));
  }
}

bool AnimatorStateHandler::Flag(const std::string& name) const {
  auto found = _flags.find(name);
  return found != _flags.end() && found->second;
}

// The value is remembered even when the animator is gone, and Flag answers from this copy, not
// from the animator.
void AnimatorStateHandler::SetFlag(const std::string& name, bool value) {
  _flags[name] = value;
  if (platform::Animator* animator = Animator()) animator->SetBool(AnimatorHash(name), value);
}

// Answers from the last completed Update. Handlers called during an Update still see the previous
// set, and in a transition two states can be current.
bool AnimatorStateHandler::CheckStateIsCurrent(std::int32_t nameHash) const {
  return std::any_of(_lastStates.begin(), _lastStates.end(),
                     [&](AnimatorState* s) { return s->NameHash == nameHash; });
}

bool AnimatorStateHandler::CheckTaggedStateIsCurrent(std::int32_t tagHash) const {
  return std::any_of(_lastStates.begin(), _lastStates.end(),
                     [&](AnimatorState* s) { return s->TagHash == tagHash; });
}

void AnimatorStateHandler::AddTaggedEnterHandler(std::string_view tag, std::shared_ptr<Handler> handler) {
  _taggedEnterHandlers.push_back({AnimatorHash(tag), std::move(handler)});
}

void AnimatorStateHandler::AddTaggedLeaveHandler(std::string_view tag, std::shared_ptr<Handler> handler) {
  _taggedLeaveHandlers.push_back({AnimatorHash(tag), std::move(handler)});
}

// Creates the state on first use, so handlers can be added before the animator ever reaches it.
// States are never erased, which keeps the raw pointers in _lastStates valid.
AnimatorState& AnimatorStateHandler::StateFor(const std::string& name) {
  std::int32_t hash = AnimatorHash(name);
  auto found = _states.find(hash);
  if (found == _states.end())
    found = _states.emplace(hash, std::make_unique<AnimatorState>(name, std::nullopt)).first;
  return *found->second;
}

void AnimatorStateHandler::AddHandler(const std::string& stateName, std::shared_ptr<Handler> handler) {
  StateFor(stateName).AddHandler(std::move(handler));
}

void AnimatorStateHandler::AddHandler(const std::string& stateName, std::shared_ptr<Handler> handler,
                                      float normalizedTime) {
  StateFor(stateName).AddHandler(std::move(handler), normalizedTime);
}

void AnimatorStateHandler::AddEnterHandler(const std::string& stateName, std::shared_ptr<Handler> handler) {
  StateFor(stateName).AddEnterHandler(std::move(handler));
}

void AnimatorStateHandler::AddLeaveHandler(const std::string& stateName, std::shared_ptr<Handler> handler) {
  StateFor(stateName).AddLeaveHandler(std::move(handler));
}

bool AnimatorStateHandler::HasHandler(const std::string& stateName,
                                      const std::shared_ptr<Handler>& handler) const {
  // Looks up with find so that asking about an unknown state doesn't create it.
  auto found = _states.find(AnimatorHash(stateName));
  return found != _states.end() && found->second->HasHandler(handler);
}

void AnimatorStateHandler::RemoveHandler(const std::string& stateName,
                                         const std::shared_ptr<Handler>& handler) {
  _states.at(AnimatorHash(stateName))->RemoveHandler(handler);
}

// Finds the state for what the animator reports and refreshes its time and tag. An unknown state
// is added only when create is set; otherwise the result is null.
AnimatorState* AnimatorStateHandler::Track(const platform::AnimatorStateInfo& info, bool create) {
  auto found = _states.find(info.fullPathHash);
  if (found == _states.end()) {
    if (!create) return nullptr;
    found = _states.emplace(info.fullPathHash, std::make_unique<AnimatorState>(info)).first;
  }
  found->second->Info = info;
  found->second->TagHash = info.tagHash;
  return found->second.get();
}

void AnimatorStateHandler::Update() {
  platform::Animator* animator = Animator();
  if (!animator) return;
  std::vector<AnimatorState*> states;
  states.push_back(Track(animator->GetCurrentAnimatorStateInfo(_layer), true));
  if (animator->IsInTransition(_layer)) {
    if (AnimatorState* next = Track(animator->GetNextAnimatorStateInfo(_layer), false)) {
      // A state in transition to itself is listed once, or it would be updated twice in a frame.
      // Its Info is by now that of the incoming run.
      if (next != states.front()) states.push_back(next);
    }
  }
  // In a transition the speed comes from the next state if it is known, otherwise from the current
  // one.
  if (_updateSpeedFromCurves) animator->SetSpeed(states.back()->Speed());

  auto contains = [](const std::vector<AnimatorState*>& list, AnimatorState* s) {
    return std::find(list.begin(), list.end(), s) != list.end();
  };
  // Leaving runs before entering, so handlers of the old state finish before those of the new one
  // begin. Tagged handlers come before the state's own.
  for (AnimatorState* left : _lastStates) {
    if (contains(states, left)) continue;
    for (const auto& tagged : _taggedLeaveHandlers) {
      if (tagged.TagHash == left->TagHash) (*tagged.handler)();
    }
    left->Leave();
  }
  bool entered = false;
  for (AnimatorState* state : states) {
    if (contains(_lastStates, state)) continue;
    entered = true;
    for (const auto& tagged : _taggedEnterHandlers) {
      if (tagged.TagHash == state->TagHash) (*tagged.handler)();
    }
    state->Enter();
  }
  // Raised once per Update, even if two states were entered. The first Update raises it too, as no
  // earlier states exist.
  if (entered) OnTransitionBegin.Dispatch(animator, 0);
  // New states are updated in the frame they are entered, counting from 0: one first seen at 0.1
  // still fires its points from 0 up to 0.1.
  for (AnimatorState* state : states) state->Update();
  // Replaced last, as the leave and enter checks above need the previous set.
  _lastStates = std::move(states);
}

}  // namespace orvik::engine
