/*
 * Runs tweens, which move a value over time with easing, delay and loops, and sequences, which
 * place tweens and callbacks on one timeline. The makers in Tweens create a tween and add it to
 * the shared TweenRunner, which steps its tweens on each frame loop update and drops those whose
 * Step returns false. Step and Goto both work out a pass and a position, and Render eases that
 * position and hands it to Apply. A tween put into a sequence refuses Step and is moved by the
 * sequence through Goto instead. User callbacks run in the middle of this work, so shared pointers
 * are held and list changes put off around them.
 */
#include "platform/animation/tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/canvas/canvas.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_loop.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"

namespace orvik::platform {

namespace {

// Four parabolas joined where each reaches 1, at t = 1/d, 2/d and 2.5/d. Their low points rise
// from 0 to 0.75, 0.9375 and 0.984375, and the last one ends at 1 for t = 1.
float OutBounce(float t) {
  constexpr float n = 7.5625F;
  constexpr float d = 2.75F;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5F / d;
    return n * t * t + 0.75F;
  }
  if (t < 2.5F / d) {
    t -= 2.25F / d;
    return n * t * t + 0.9375F;
  }
  t -= 2.625F / d;
  return n * t * t + 0.984375F;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  constexpr float pi = std::numbers::pi_v<float>;
  constexpr float back = 1.70158F;
  constexpr float backInOut = back * 1.525F;
  // Progress is clamped, but the result is not: InBack dips below 0, and OutBack and OutElastic
  // rise above 1, so setters must accept values beyond the end.
  t = std::clamp(t, 0.0F, 1.0F);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * pi / 2);
    case Ease::OutSine:
      return std::sin(t * pi / 2);
    case Ease::InOutSine:
      return -(std::cos(pi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return t < 0.5F ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0F) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3.0F);
    case Ease::InOutCubic:
      return t < 0.5F ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0F) / 2;
    case Ease::InBack:
      return (back + 1) * t * t * t - back * t * t;
    case Ease::OutBack:
      return 1 + (back + 1) * std::pow(t - 1, 3.0F) + back * std::pow(t - 1, 2.0F);
    case Ease::InOutBack:
      return t < 0.5F ? (std::pow(2 * t, 2.0F) * ((backInOut + 1) * 2 * t - backInOut)) / 2
                      : (std::pow(2 * t - 2, 2.0F) * ((backInOut + 1) * (t * 2 - 2) + backInOut) + 2) / 2;
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::OutElastic:
      // The formula does not land exactly on 1: at t = 1 the sine is 0.5 and the result about
      // 1.0005. Returning t makes the tween end on its target value.
      if (t <= 0 || t >= 1) return t;
      return std::pow(2.0F, -10 * t) * std::sin((t * 10 - 0.75F) * (2 * pi / 3)) + 1;
  }
  return t;
}

Tween& Tween::SetEase(Ease ease) {
  _ease = ease;
  // Eased prefers a curve whenever one is set, so it must go for the named ease to take effect.
  _curve.reset();
  return *this;
}

Tween& Tween::SetEase(Curve curve) {
  _curve = std::make_unique<Curve>(std::move(curve));
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  _delay = std::max(seconds, 0.0F);
  // Once the tween has begun, the running wait is left alone, and the new delay counts only for
  // Goto and Rewind.
  if (!_begun) _delayLeft = _delay;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  // Any negative count becomes -1, which loops for ever, and 0 becomes one pass.
  _loops = loops < 0 ? -1 : std::max(loops, 1);
  _loopType = type;
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  _unscaled = unscaledTime;
  return *this;
}

Tween& Tween::SetTarget(generic::Ref<generic::Tracked> target) {
  _target = std::move(target);
  _hasTarget = _target.Raw() != nullptr;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  _relative = relative;
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> action) {
  _onUpdate = std::move(action);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> action) {
  _onStepComplete = std::move(action);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> action) {
  _onComplete = std::move(action);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> action) {
  _onKill = std::move(action);
  return *this;
}

float Tween::Eased(float t) const { return _curve ? _curve->Evaluate(t) : EaseValue(_ease, t); }

// The target is checked before Apply because the makers' setters hold raw pointers to it. A tween
// without duration renders at its end.
void Tween::Render() {
  if (TargetGone()) {
    Kill();
    return;
  }
  float t = _duration > 0 ? std::clamp(_position / _duration, 0.0F, 1.0F) : 1.0F;
  // Odd passes of a yoyo run backwards, and the flip comes before easing: a quarter into pass 1, t
  // is 0.75 and the ease is read there.
  if (Yoyo() && _completedLoops % 2 == 1) t = 1 - t;
  Apply(Eased(t), _completedLoops);
  if (_onUpdate && !_killed) _onUpdate();
}

void Tween::Finish() {
  if (_completed || _killed) return;
  // Set before the callbacks, so that one which calls Complete or Finish again returns at once.
  _completed = true;
  // Keep ourselves alive through callbacks that drop the last other reference.
  auto self = weak_from_this().lock();
  if (_onStepComplete) _onStepComplete();
  if (_onComplete) _onComplete();
}

// Returns whether the runner should keep the tween. A paused or waiting one stays; a finished,
// killed or nested one is let go.
bool Tween::Step(float seconds) {
  if (_killed || _nested) return false;
  if (_completed) return false;
  if (TargetGone()) {
    Kill();
    return false;
  }
  if (_paused) return true;
  auto self = weak_from_this().lock();
  if (_delayLeft > 0) {
    _delayLeft -= seconds;
    if (_delayLeft > 0) return true;
    // What is left of the frame after the delay goes into playing: with 0.1 left and a step of
    // 0.25, the tween starts 0.15 in.
    seconds = -_delayLeft;
    _delayLeft = 0;
  }
  // Begin runs once, and not before the delay is over; Rewind leaves _begun set, so a replay does
  // not run it again.
  if (!_begun) {
    _begun = true;
    Begin();
  }
  _position += seconds;
  // One long step may cross several passes. With duration 1, position 0.9 and a step of 0.3, the
  // pass is rendered at 1, and the next goes on from about 0.2.
  while (_position >= _duration) {
    bool last = _loops >= 0 && _completedLoops + 1 >= _loops;
    float over = _position - _duration;
    _position = _duration;
    if (last) {
      Render();
      Finish();
      return false;
    }
    // The end of the pass is shown before the next one starts.
    Render();
    if (_killed) return false;
    if (_onStepComplete) _onStepComplete();
    ++_completedLoops;
    _position = over;
    // A pass of no length takes the rest of the frame.
    if (_duration <= 0) break;
  }
  Render();
  return !_killed;
}

// Jumps to a time counted from the start of the delay. Passes skipped on the way raise no
// OnStepComplete; only reaching the end calls Finish.
void Tween::Goto(float seconds) {
  if (_killed) return;
  seconds -= _delay;
  // Inside the delay, a tween that has not begun writes nothing. One that has begun is taken back
  // to its start value instead.
  if (seconds < 0 && !_begun) return;
  _delayLeft = 0;
  if (!_begun) {
    _begun = true;
    Begin();
  }
  seconds = std::max(seconds, 0.0F);
  int loop = _duration > 0 ? static_cast<int>(std::floor(seconds / _duration)) : 0;
  // With duration 1 and 3 loops, 2.5 seconds is pass 2 at 0.5, while 3 seconds is the end: the
  // pass is held at 2 and the position at the full duration.
  bool end = _loops >= 0 && (loop >= _loops || (_duration <= 0 && seconds >= 0));
  if (_loops >= 0) loop = std::min(loop, _loops - 1);
  _completedLoops = loop;
  _position = end ? _duration : std::clamp(seconds - static_cast<float>(loop) * _duration, 0.0F, _duration);
  // Moving back before the end makes the tween unfinished, so reaching the end again calls the
  // completion callbacks again.
  if (!end && _completed) _completed = false;
  Render();
  if (end) Finish();
}

// Restores the delay and the first pass, and shows the start only if something was already
// written. It does not add the tween to a runner that has let it go.
void Tween::Rewind() {
  _completed = false;
  _completedLoops = 0;
  _position = 0;
  _delayLeft = _delay;
  ResetChildren();
  if (_begun) Render();
}

void Tween::Complete() {
  if (_killed || _completed) return;
  // A tween completed before its first step still needs Begin, or Apply would run without its
  // setup.
  if (!_begun) {
    _begun = true;
    Begin();
  }
  _delayLeft = 0;
  // The last pass decides where a yoyo ends: with 2 loops the pass is 1, which runs backwards, so
  // it finishes at its start value. An endless tween finishes the pass it is in.
  if (_loops > 0) _completedLoops = _loops - 1;
  _position = _duration;
  Render();
  Finish();
}

void Tween::Kill(bool complete) {
  if (_killed) return;
  auto self = weak_from_this().lock();
  // Comes before _killed is set, because Complete does nothing on a killed tween.
  if (complete) Complete();
  _killed = true;
  if (_onKill) _onKill();
}

// Sequences.

Sequence::Sequence() : Tween(0) { SetEase(Ease::Linear); }

void Sequence::Grow(float end) { _duration = std::max(_duration, end); }

// An endless child counts as one pass. A delay of 0.5 with a 2 second tween looped 3 times takes
// 6.5 seconds.
static float TotalOf(const Tween& tween, float delay, int loops) {
  return delay + tween.Duration() * static_cast<float>(loops < 0 ? 1 : loops);
}

// The child's delay, duration and loops are read here, so set them before inserting; later changes
// do not lengthen the sequence. Marking it nested makes its own Step return false, so the runner
// drops it at its next step.
Sequence& Sequence::Insert(float at, std::shared_ptr<Tween> tween) {
  tween->_nested = true;
  _lastStart = at;
  Grow(at + TotalOf(*tween, tween->_delay, tween->_loops));
  _items.push_back({at, std::move(tween), {}});
  return *this;
}

Sequence& Sequence::Append(std::shared_ptr<Tween> tween) { return Insert(_duration, std::move(tween)); }

// Starts with the tween inserted last. After appending tweens of 1 and 2 seconds, a joined one
// starts at 1. Callbacks and intervals do not move this point.
Sequence& Sequence::Join(std::shared_ptr<Tween> tween) { return Insert(_lastStart, std::move(tween)); }

Sequence& Sequence::AppendInterval(float seconds) {
  Grow(_duration + std::max(seconds, 0.0F));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> action) {
  return InsertCallback(_duration, std::move(action));
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> action) {
  Grow(at);
  _items.push_back({at, nullptr, std::move(action)});
  return *this;
}

// Clears state without rendering, so no target is written. Children keep _begun, so their Begin
// does not run again.
void Sequence::ResetChildren() {
  for (Item& item : _items) {
    item.fired = false;
    if (item.tween) {
      item.tween->_completed = false;
      item.tween->_completedLoops = 0;
      item.tween->_position = 0;
    }
  }
}

void Sequence::Apply(float eased, int loop) {
  if (loop != _loop) {
    _loop = loop;
    // A new pass lets children and callbacks run afresh. Under Yoyo the flags stay, so a callback
    // that has fired is not repeated on the way back.
    if (Loops() != LoopType::Yoyo) ResetChildren();
  }
  float time = eased * Duration();
  // Index loop: a callback may add to the sequence.
  for (std::size_t i = 0; i < _items.size(); ++i) {
    Item& item = _items[i];
    if (item.tween) {
      // A child is left alone until its start. Once begun it is also driven when time falls before
      // its start, so running backwards brings it to its first value: start 1 at time 0.4 becomes
      // Goto(0).
      if (time >= item.start || item.tween->_begun) item.tween->Goto(std::max(time - item.start, 0.0F));
    } else if (!item.fired && time >= item.start) {
      item.fired = true;
      if (item.callback) {
        // Copied because the callback may add items and so move the vector, which would destroy
        // the function while it runs. For the same reason item is not used after the call.
        auto action = item.callback;
        action();
      }
    }
  }
}

// The runner.

TweenRunner& TweenRunner::Shared() {
  static TweenRunner runner;
  return runner;
}

void TweenRunner::Attach(FrameLoop& loop) {
  // Leaves the previous loop first, so a runner listens to one loop at a time. The loop is held by
  // plain pointer and must still exist when Detach is called.
  Detach();
  _loop = &loop;
  loop.Updated.Subscribe(this, &TweenRunner::OnUpdated);
}

void TweenRunner::Detach() {
  if (_loop != nullptr) _loop->Updated.Unsubscribe(this, &TweenRunner::OnUpdated);
  _loop = nullptr;
}

void TweenRunner::OnUpdated(const FrameTime& time) {
  Step(static_cast<float>(time.delta), static_cast<float>(time.unscaledDelta));
}

void TweenRunner::Add(std::shared_ptr<Tween> tween) {
  if (tween) _tweens.push_back(std::move(tween));
}

// Empties the slot instead of erasing it, because a step may be walking the list by index. The
// tween is not killed and its OnKill does not run.
void TweenRunner::Remove(const Tween* tween) {
  for (auto& held : _tweens)
    if (held.get() == tween) held = nullptr;
  Compact();
}

void TweenRunner::Compact() {
  // During a step the empty slots stay where they are; the outermost Step clears them when it is
  // done.
  if (_stepping) return;
  std::erase(_tweens, nullptr);
}

bool TweenRunner::AnyEnding() const {
  return std::any_of(_tweens.begin(), _tweens.end(), [](const std::shared_ptr<Tween>& tween) {
    return tween && tween->IsPlaying() && !tween->LoopsForEver();
  });
}

void TweenRunner::Step(float scaledSeconds, float unscaledSeconds) {
  // A callback may step the runner again; only the outermost call clears the flag and compacts.
  bool outer = !_stepping;
  _stepping = true;
  // Taken before the loop, so tweens added by callbacks wait for the next step.
  std::size_t count = _tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A copy, so the tween outlives its slot if a callback removes it.
    std::shared_ptr<Tween> tween = _tweens[i];
    if (!tween) continue;
    if (!tween->Step(tween->UnscaledTime() ? unscaledSeconds : scaledSeconds)) {
      // The vector may have grown under the callbacks.
      _tweens[i] = nullptr;
    }
  }
  if (outer) {
    _stepping = false;
    Compact();
  }
}

// Matches by pointer among the tweens the runner holds itself and does not look inside sequences.
// A null target matches nothing, so tweens without a target are not caught by accident.
int TweenRunner::Kill(const generic::Tracked* target, bool complete) {
  int killed = 0;
  std::vector<std::shared_ptr<Tween>> victims;
  for (auto& tween : _tweens) {
    if (tween && tween->IsActive() && tween->Target().Raw() == target && target != nullptr) {
      victims.push_back(tween);
      // Slots are emptied before any Kill, since OnKill callbacks may change the list that was
      // being walked.
      tween = nullptr;
    }
  }
  for (auto& tween : victims) {
    tween->Kill(complete);
    ++killed;
  }
  Compact();
  return killed;
}

int TweenRunner::KillAll(bool complete) {
  std::vector<std::shared_ptr<Tween>> victims;
  // The swap leaves an empty list behind, so tweens started by the callbacks go there and are not
  // killed with the rest.
  victims.swap(_tweens);
  int killed = 0;
  for (auto& tween : victims) {
    if (!tween || !tween->IsActive()) continue;
    tween->Kill(complete);
    ++killed;
  }
  return killed;
}

// The makers.

namespace Tweens {

namespace {
template <class T>
std::shared_ptr<ValueTween<T>> Make(std::function<T()> getter, std::function<void(T)> setter, T end,
                                    float duration) {
  auto tween = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
  // Added on creation, so a tween plays without a start call; settings chained before the next
  // step still apply to its first frame.
  TweenRunner::Shared().Add(tween);
  return tween;
}

template <class T>
std::shared_ptr<ValueTween<T>> OnNode(Node& node, std::function<T()> getter, std::function<void(T)> setter,
                                      T end, float duration) {
  auto tween = Make<T>(std::move(getter), std::move(setter), end, duration);
  // Ties the tween to the node, both for the check in Render and for Kill by target.
  tween->SetTarget(generic::Ref<generic::Tracked>(&node));
  return tween;
}
}  // namespace

std::shared_ptr<ValueTween<float>> To(std::function<float()> getter, std::function<void(float)> setter,
                                      float end, float duration) {
  return Make<float>(std::move(getter), std::move(setter), end, duration);
}
std::shared_ptr<ValueTween<glm::vec2>> To(std::function<glm::vec2()> getter,
                                          std::function<void(glm::vec2)> setter, glm::vec2 end,
                                          float duration) {
  return Make<glm::vec2>(std::move(getter), std::move(setter), end, duration);
}
std::shared_ptr<ValueTween<glm::vec3>> To(std::function<glm::vec3()> getter,
                                          std::function<void(glm::vec3)> setter, glm::vec3 end,
                                          float duration) {
  return Make<glm::vec3>(std::move(getter), std::move(setter), end, duration);
}
std::shared_ptr<ValueTween<Color>> To(std::function<Color()> getter, std::function<void(Color)> setter,
                                      Color end, float duration) {
  return Make<Color>(std::move(getter), std::move(setter), end, duration);
}

std::shared_ptr<ValueTween<float>> Value(float from, float to, float duration,
                                         std::function<void(float)> setter) {
  auto tween = Make<float>([from] { return from; }, std::move(setter), to, duration);
  tween->From(from);
  return tween;
}

std::shared_ptr<Sequence> MakeSequence() {
  // An empty sequence has no length, so with a single loop the runner's next step would finish it.
  // Fill it before then.
  auto sequence = std::make_shared<Sequence>();
  TweenRunner::Shared().Add(sequence);
  return sequence;
}

// Uses a tween that writes nothing as a timer. Killing the returned tween without completing it
// cancels the action; it has no target, so Kill by target does not find it.
std::shared_ptr<Tween> Delay(float seconds, std::function<void()> then) {
  auto tween = Make<float>([] { return 0.0F; }, [](float) {}, 0.0F, seconds);
  tween->SetEase(Ease::Linear);
  if (then) tween->OnComplete(std::move(then));
  return tween;
}

std::shared_ptr<ValueTween<glm::vec3>> MoveLocal(Node& node, glm::vec3 end, float duration) {
  Node* n = &node;
  return OnNode<glm::vec3>(
      node, [n] { return n->LocalPosition(); }, [n](glm::vec3 v) { n->SetLocalPosition(v); }, end, duration);
}

std::shared_ptr<ValueTween<float>> MoveLocalX(Node& node, float end, float duration) {
  Node* n = &node;
  return OnNode<float>(
      node, [n] { return n->LocalPosition().x; },
      [n](float x) {
        // Reads the position anew on each write, so tweens on x and y of one node can run together
        // without undoing each other.
        glm::vec3 p = n->LocalPosition();
        n->SetLocalPosition({x, p.y, p.z});
      },
      end, duration);
}

std::shared_ptr<ValueTween<float>> MoveLocalY(Node& node, float end, float duration) {
  Node* n = &node;
  return OnNode<float>(
      node, [n] { return n->LocalPosition().y; },
      [n](float y) {
        glm::vec3 p = n->LocalPosition();
        n->SetLocalPosition({p.x, y, p.z});
      },
      end, duration);
}

std::shared_ptr<ValueTween<glm::vec3>> Move(Node& node, glm::vec3 end, float duration) {
  Node* n = &node;
  return OnNode<glm::vec3>(
      node, [n] { return n->Position(); }, [n](glm::vec3 v) { n->SetPosition(v); }, end, duration);
}

std::shared_ptr<ValueTween<glm::vec3>> Scale(Node& node, glm::vec3 end, float duration) {
  Node* n = &node;
  return OnNode<glm::vec3>(
      node, [n] { return n->LocalScale(); }, [n](glm::vec3 v) { n->SetLocalScale(v); }, end, duration);
}

std::shared_ptr<ValueTween<glm::vec3>> Rotate(Node& node, glm::vec3 eulerEnd, float duration) {
  Node* n = &node;
  return OnNode<glm::vec3>(
      node, [n] { return n->LocalEulerAngles(); }, [n](glm::vec3 v) { n->SetLocalEulerAngles(v); }, eulerEnd,
      duration);
}

std::shared_ptr<ValueTween<glm::vec2>> AnchorPos(RectTransform& rect, glm::vec2 end, float duration) {
  RectTransform* r = &rect;
  auto tween = Make<glm::vec2>([r] { return r->AnchoredPosition(); },
                               [r](glm::vec2 p) { r->SetAnchoredPosition(p); }, end, duration);
  // The target is the rectangle, not its node, so Kill must be given the rectangle to find this
  // tween.
  tween->SetTarget(generic::Ref<generic::Tracked>(&rect));
  return tween;
}

std::shared_ptr<ValueTween<float>> AnchorPosX(RectTransform& rect, float end, float duration) {
  RectTransform* r = &rect;
  auto tween =
      Make<float>([r] { return r->AnchoredPosition().x; },
                  [r](float x) { r->SetAnchoredPosition({x, r->AnchoredPosition().y}); }, end, duration);
  tween->SetTarget(generic::Ref<generic::Tracked>(&rect));
  return tween;
}

std::shared_ptr<ValueTween<float>> AnchorPosY(RectTransform& rect, float end, float duration) {
  RectTransform* r = &rect;
  auto tween =
      Make<float>([r] { return r->AnchoredPosition().y; },
                  [r](float y) { r->SetAnchoredPosition({r->AnchoredPosition().x, y}); }, end, duration);
  tween->SetTarget(generic::Ref<generic::Tracked>(&rect));
  return tween;
}

std::shared_ptr<ValueTween<float>> Fade(CanvasGroup& group, float end, float duration) {
  CanvasGroup* g = &group;
  auto tween = Make<float>([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, end, duration);
  // Here the canvas group is the target to pass to Kill.
  tween->SetTarget(generic::Ref<generic::Tracked>(&group));
  return tween;
}

int Kill(const generic::Tracked* target, bool complete) {
  return TweenRunner::Shared().Kill(target, complete);
}

}  // namespace Tweens

}  // namespace orvik::platform
