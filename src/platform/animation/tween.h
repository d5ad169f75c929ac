#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "generic/enums/enums.h"
#include "generic/lifetime/ref.h"
#include "generic/lifetime/tracked.h"
#include "platform/animation/curve.h"
#include "platform/render/color.h"

namespace orvik::platform {

class CanvasGroup;
class FrameLoop;
class Node;
class RectTransform;
struct FrameTime;

// The shape of a tween's progress over its time.
ORVIK_ENUM(Ease, std::uint8_t, Linear = 0, InSine = 1, OutSine = 2, InOutSine = 3, InQuad = 4, OutQuad = 5,
           InOutQuad = 6, InCubic = 7, OutCubic = 8, InOutCubic = 9, InBack = 10, OutBack = 11,
           InOutBack = 12, OutBounce = 13, OutElastic = 14)

// What a looping tween does at the end of each pass.
ORVIK_ENUM(LoopType, std::uint8_t, Restart = 0, Yoyo = 1, Incremental = 2)

// The eased progress at `t` in 0..1.
float EaseValue(Ease ease, float t);

// A value animated over time: delayed, eased, looped, paused, completed or killed. Made by
// `Tweens::To` and friends and stepped by a `TweenRunner`; the runner holds it while it plays. A tween
// whose target has been destroyed is killed before it writes again.
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween() = default;

  // Settings return the tween so that they chain.
  Tween& SetEase(Ease ease);
  Tween& SetEase(Curve curve);
  Tween& SetDelay(float seconds);
  // -1 loops for ever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Unscaled time ignores the game's time scale.
  Tween& SetUpdate(bool unscaledTime);
  Tween& SetTarget(generic::Ref<generic::Tracked> target);
  Tween& SetRelative(bool relative = true);
  Tween& OnUpdate(std::function<void()> action);
  Tween& OnStepComplete(std::function<void()> action);
  Tween& OnComplete(std::function<void()> action);
  Tween& OnKill(std::function<void()> action);

  // Stops it for good; with `complete` it first jumps to its end and says so.
  void Kill(bool complete = false);
  // Jumps to the end of the last pass and completes.
  void Complete();
  void Pause() { _paused = true; }
  void Play() { _paused = false; }
  // Puts it at `seconds` after its delay (loops counted) and applies the value.
  void Goto(float seconds);
  // Goes back to its start, keeping it alive: a tween may be played again after Rewind.
  void Rewind();

  bool IsActive() const { return !_killed; }
  bool IsPlaying() const { return !_killed && !_paused && !_completed; }
  bool IsComplete() const { return _completed; }
  float Duration() const { return _duration; }
  // Seconds of one pass played so far, without the delay.
  float Elapsed() const { return _position; }
  int CompletedLoops() const { return _completedLoops; }
  bool LoopsForEver() const { return _loops < 0; }
  const generic::Ref<generic::Tracked>& Target() const { return _target; }
  bool UnscaledTime() const { return _unscaled; }

  // Advances by `seconds`; false once the tween is over and can be dropped.
  bool Step(float seconds);

 protected:
  explicit Tween(float duration) : _duration(duration < 0 ? 0 : duration) {}
  // Called when the tween first leaves its delay: reads the start values.
  virtual void Begin() {}
  // Writes the value at eased progress `eased` of pass number `loop`.
  virtual void Apply(float eased, int loop) = 0;
  virtual void ResetChildren() {}
  bool Yoyo() const { return _loopType == LoopType::Yoyo; }
  bool Relative() const { return _relative; }
  LoopType Loops() const { return _loopType; }
  float Eased(float t) const;

 private:
  friend class Sequence;
  void Render();
  void Finish();
  bool TargetGone() const { return _hasTarget && !_target; }

  float _duration;
  float _delay = 0;
  float _delayLeft = 0;
  float _position = 0;
  int _loops = 1;
  int _completedLoops = 0;
  LoopType _loopType = LoopType::Restart;
  Ease _ease = Ease::OutQuad;
  std::unique_ptr<Curve> _curve;
  bool _unscaled = false;
  bool _relative = false;
  bool _begun = false;
  bool _paused = false;
  bool _completed = false;
  bool _killed = false;
  bool _hasTarget = false;
  bool _nested = false;  // played by a sequence, not by a runner
  generic::Ref<generic::Tracked> _target;
  std::function<void()> _onUpdate, _onStepComplete, _onComplete, _onKill;
};

// Tweens played one after another or side by side, with waits and callbacks between them; it is a
// tween itself, so it eases, loops and nests. Tweens added to it leave their runner.
class Sequence final : public Tween {
 public:
  Sequence();
  Sequence& Append(std::shared_ptr<Tween> tween);
  // Starts with the tween appended last.
  Sequence& Join(std::shared_ptr<Tween> tween);
  Sequence& Insert(float at, std::shared_ptr<Tween> tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> action);
  Sequence& InsertCallback(float at, std::function<void()> action);

 private:
  struct Item {
    float start = 0;
    std::shared_ptr<Tween> tween;
    std::function<void()> callback;
    bool fired = false;
  };
  void Apply(float eased, int loop) override;
  void ResetChildren() override;
  void Grow(float end);

  std::vector<Item> _items;
  float _lastStart = 0;
  int _loop = 0;
};

// The arithmetic that value tweens need, for numbers, vectors and colours.
template <class T>
T TweenAdd(T a, T b) {
  return a + b;
}
template <class T>
T TweenSub(T a, T b) {
  return a - b;
}
template <class T>
T TweenScale(T a, float k) {
  return a * k;
}
template <>
inline Color TweenAdd(Color a, Color b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
template <>
inline Color TweenSub(Color a, Color b) {
  return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
template <>
inline Color TweenScale(Color a, float k) {
  return {a.r * k, a.g * k, a.b * k, a.a * k};
}

// A tween between two values of type T, read and written through a getter and a setter.
template <class T>
class ValueTween final : public Tween {
 public:
  ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
      : Tween(duration), _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {}
  // Starts from `from` instead of the value found when the tween begins.
  ValueTween& From(T from) {
    _from = from;
    _hasFrom = true;
    return *this;
  }

 private:
  void Begin() override {
    _start = _hasFrom ? _from : _getter();
    _change = Relative() ? _end : TweenSub(_end, _start);
  }
  void Apply(float eased, int loop) override {
    T base = Loops() == LoopType::Incremental
                 ? TweenAdd(_start, TweenScale(_change, static_cast<float>(loop)))
                 : _start;
    _setter(TweenAdd(base, TweenScale(_change, eased)));
  }

  std::function<T()> _getter;
  std::function<void(T)> _setter;
  T _end, _start{}, _change{}, _from{};
  bool _hasFrom = false;
};

// Steps the tweens of one frame loop after the components' Update, in the order they were made.
class TweenRunner final : public generic::Tracked {
 public:
  // The runner that `Tweens` adds to.
  static TweenRunner& Shared();

  void Attach(FrameLoop& loop);
  void Detach();
  // Detaches only when attached to `loop`: a loop about to go calls it.
  void DetachFrom(const FrameLoop& loop) {
    if (_loop == &loop) Detach();
  }
  void Add(std::shared_ptr<Tween> tween);
  void Remove(const Tween* tween);
  // Advances every tween by the scaled or unscaled delta it asks for.
  void Step(float scaledSeconds, float unscaledSeconds);
  // Kills the tweens of `target`; with `complete` they jump to their ends first. Returns how many.
  int Kill(const generic::Tracked* target, bool complete = false);
  int KillAll(bool complete = false);
  std::size_t Count() const { return _tweens.size(); }
  // Whether a tween on its way to an end is playing, its delay counted: one that loops for ever, is
  // paused or is done is not.
  bool AnyEnding() const;

 private:
  void OnUpdated(const FrameTime& time);
  void Compact();

  std::vector<std::shared_ptr<Tween>> _tweens;
  FrameLoop* _loop = nullptr;
  bool _stepping = false;
};

// Makes tweens on the shared runner.
namespace Tweens {
std::shared_ptr<ValueTween<float>> To(std::function<float()> getter, std::function<void(float)> setter,
                                      float end, float duration);
std::shared_ptr<ValueTween<glm::vec2>> To(std::function<glm::vec2()> getter,
                                          std::function<void(glm::vec2)> setter, glm::vec2 end,
                                          float duration);
std::shared_ptr<ValueTween<glm::vec3>> To(std::function<glm::vec3()> getter,
                                          std::function<void(glm::vec3)> setter, glm::vec3 end,
                                          float duration);
std::shared_ptr<ValueTween<Color>> To(std::function<Color()> getter, std::function<void(Color)> setter,
                                      Color end, float duration);
// From `from` to `to`, calling `setter` with each value: the form that UI code animates a field with.
std::shared_ptr<ValueTween<float>> Value(float from, float to, float duration,
                                         std::function<void(float)> setter);
std::shared_ptr<Sequence> MakeSequence();
// A tween that only waits, then completes.
std::shared_ptr<Tween> Delay(float seconds, std::function<void()> then = {});

// The node shortcuts; the node is the tween's target.
std::shared_ptr<ValueTween<glm::vec3>> MoveLocal(Node& node, glm::vec3 end, float duration);
std::shared_ptr<ValueTween<float>> MoveLocalX(Node& node, float end, float duration);
std::shared_ptr<ValueTween<float>> MoveLocalY(Node& node, float end, float duration);
std::shared_ptr<ValueTween<glm::vec3>> Move(Node& node, glm::vec3 end, float duration);
std::shared_ptr<ValueTween<glm::vec3>> Scale(Node& node, glm::vec3 end, float duration);
std::shared_ptr<ValueTween<glm::vec3>> Rotate(Node& node, glm::vec3 eulerEnd, float duration);

// The canvas shortcuts; the component is the tween's target.
std::shared_ptr<ValueTween<glm::vec2>> AnchorPos(RectTransform& rect, glm::vec2 end, float duration);
std::shared_ptr<ValueTween<float>> AnchorPosX(RectTransform& rect, float end, float duration);
std::shared_ptr<ValueTween<float>> AnchorPosY(RectTransform& rect, float end, float duration);
std::shared_ptr<ValueTween<float>> Fade(CanvasGroup& group, float end, float duration);

// Kills every tween of `target` on the shared runner.
int Kill(const generic::Tracked* target, bool complete = false);
}  // namespace Tweens

}  // namespace orvik::platform
