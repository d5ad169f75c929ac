#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/animation/animator.h"
#include "platform/animation/curve.h"

namespace orvik::engine {

// The error of the state handler.
class AnimationException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A speed curve over normalized time for the state of that full path name.
struct SpeedCurveParameters {
  std::string AnimationName;
  platform::Curve Curve;
};

// One watched state: its callbacks at time points, on entry and on exit.
class AnimatorState {
 public:
  using Handler = std::function<void()>;
  struct Entry {
    std::shared_ptr<Handler> handler;
    float NormalizedTime = -1;  // below 0: every update
  };

  AnimatorState(std::string name, std::optional<platform::Curve> curve);
  explicit AnimatorState(const platform::AnimatorStateInfo& info);

  std::string Name;
  std::int32_t NameHash = 0;
  std::int32_t TagHash = -1;
  float LastUpdateTime = 0;
  platform::AnimatorStateInfo Info;
  std::optional<platform::Curve> SpeedCurve;

  void AddHandler(std::shared_ptr<Handler> handler, float time = -1) {
    _entries.push_back({std::move(handler), time});
  }
  void AddEnterHandler(std::shared_ptr<Handler> handler) { _enterHandlers.push_back(std::move(handler)); }
  void AddLeaveHandler(std::shared_ptr<Handler> handler) { _leaveHandlers.push_back(std::move(handler)); }
  bool HasHandler(const std::shared_ptr<Handler>& handler) const;
  void RemoveHandler(const std::shared_ptr<Handler>& handler);
  void Enter();
  void Update();
  void Leave();
  void FireStateEvents(float start, float end);
  void FireStateEventsNoLoop(float start, float end);
  // The curve's value at the state's normalized time; 0 without a curve.
  float Speed() const;

 private:
  void FirePoints(float start, float end, bool everyUpdate);

  std::vector<Entry> _entries;
  std::vector<std::shared_ptr<Handler>> _enterHandlers, _leaveHandlers;
};

// Watches one layer of an animator and turns what it sees into callbacks: entries, exits, time
// points (also across loops), tagged entries and exits; optionally drives the speed from curves and
// keeps named flags in step with boolean parameters. Its owner calls Update once a frame.
class AnimatorStateHandler {
 public:
  using Handler = AnimatorState::Handler;

  AnimatorStateHandler(platform::Animator& animator, std::optional<std::vector<SpeedCurveParameters>> curves,
                       int layer = 0);

  platform::Animator* Animator() const { return _animator.Get(); }
  bool Flag(const std::string& name) const;
  void SetFlag(const std::string& name, bool value);

  bool CheckStateIsCurrent(std::string_view name) const {
    return CheckStateIsCurrent(platform::AnimatorHash(name));
  }
  bool CheckStateIsCurrent(std::int32_t nameHash) const;
  bool CheckTaggedStateIsCurrent(std::string_view tag) const {
    return CheckTaggedStateIsCurrent(platform::AnimatorHash(tag));
  }
  bool CheckTaggedStateIsCurrent(std::int32_t tagHash) const;

  void AddTaggedEnterHandler(std::string_view tag, std::shared_ptr<Handler> handler);
  void AddTaggedLeaveHandler(std::string_view tag, std::shared_ptr<Handler> handler);
  void AddHandler(const std::string& stateName, std::shared_ptr<Handler> handler);
  void AddHandler(const std::string& stateName, std::shared_ptr<Handler> handler, float normalizedTime);
  void AddEnterHandler(const std::string& stateName, std::shared_ptr<Handler> handler);
  void AddLeaveHandler(const std::string& stateName, std::shared_ptr<Handler> handler);
  bool HasHandler(const std::string& stateName, const std::shared_ptr<Handler>& handler) const;
  // Throws std::out_of_range for a state never registered.
  void RemoveHandler(const std::string& stateName, const std::shared_ptr<Handler>& handler);

  void Update();
  generic::Enevt<platform::Animator*, int> OnTransitionBegin;

  static float GetDecimalFraction(float value) { return value > 1 ? value - std::floor(value) : value; }

 private:
  AnimatorState& StateFor(const std::string& name);
  AnimatorState* Track(const platform::AnimatorStateInfo& info, bool create);

  struct TaggedHandler {
    std::int32_t TagHash;
    std::shared_ptr<Handler> handler;
  };

  generic::Ref<platform::Animator> _animator;
  int _layer;
  std::map<std::int32_t, std::unique_ptr<AnimatorState>> _states;
  std::map<std::string, bool, std::less<>> _flags;
  bool _updateSpeedFromCurves = false;
  std::vector<AnimatorState*> _lastStates;
  std::vector<TaggedHandler> _taggedEnterHandlers, _taggedLeaveHandlers;
};

}  // namespace orvik::engine
