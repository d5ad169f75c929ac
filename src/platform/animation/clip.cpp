/*
 * Drives node properties from curves and plays clips over time. Sampling looks up each binding's
 * setter by property name in one shared table, and named clips sit in a second table from which
 * Play fetches them. Each frame Update hands a delta to Step, which advances the time, writes the
 * pose through AnimationClip::Sample and only then raises the events the step crossed. Both tables
 * are created on first use and live as long as the program.
 */
#include "platform/animation/clip.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/world/sprite_renderer.h"

namespace orvik::platform {

namespace {

using Setter = AnimationClip::Setter;

// One axis of a node vector, read and written through the node's own accessors.
template <glm::vec3 (Node::*Get)() const, void (Node::*Set)(glm::vec3)>
Setter Axis(int axis) {
  // The accessors are template arguments, so the lambda captures only the axis. The other two
  // components are read back and written unchanged.
  return [axis](Node& node, float value) {
    glm::vec3 v = (node.*Get)();
    v[axis] = value;
    (node.*Set)(v);
  };
}

std::map<std::string, Setter, std::less<>>& Properties() {
  // Built on first use, so it is ready even if a static initialiser elsewhere calls
  // RegisterProperty. std::less<> lets a string_view be looked up without making a string.
  static std::map<std::string, Setter, std::less<>> properties = [] {
    std::map<std::string, Setter, std::less<>> table;
    const char* axes[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
      table[std::string("localPosition.") + axes[i]] = Axis<&Node::LocalPosition, &Node::SetLocalPosition>(i);
      table[std::string("localEulerAngles.") + axes[i]] =
          Axis<&Node::LocalEulerAngles, &Node::SetLocalEulerAngles>(i);
      table[std::string("localScale.") + axes[i]] = Axis<&Node::LocalScale, &Node::SetLocalScale>(i);
    }
    // Curves carry floats, so the switch sits at 0.5: exactly 0.5 is inactive, 0.51 is active.
    table["active"] = [](Node& node, float value) { node.SetActive(value > 0.5F); };
    // The canvas's and the world's own properties, found on the node's components.
    table["alpha"] = [](Node& node, float value) {
      if (auto* group = node.GetComponent<CanvasGroup>()) group->SetAlpha(value);
    };
    for (int i = 0; i < 2; ++i) {
      table[std::string("anchoredPosition.") + axes[i]] = [i](Node& node, float value) {
        RectTransform& rect = RectTransform::Of(node);
        glm::vec2 p = rect.AnchoredPosition();
        p[i] = value;
        rect.SetAnchoredPosition(p);
      };
    }
    const char* channels[] = {"r", "g", "b", "a"};
    for (int i = 0; i < 4; ++i) {
      table[std::string("color.") + channels[i]] = [i](Node& node, float value) {
        // c is a copy, so the other three channels come through as they were. A node with both a
        // graphic and a sprite gets both changed, each from its own colour.
        auto set = [&](Color c) {
          float* parts[] = {&c.r, &c.g, &c.b, &c.a};
          *parts[i] = value;
          return c;
        };
        if (auto* graphic = node.GetComponent<Graphic>()) graphic->SetColor(set(graphic->GetColor()));
        if (auto* sprite = node.GetComponent<SpriteRenderer>()) sprite->color = set(sprite->color);
      };
    }
    return table;
  }();
  return properties;
}

std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>>& Clips() {
  static std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
  return clips;
}

}  // namespace

AnimationClip& AnimationClip::Add(std::string path, std::string property, Curve curve) {
  bindings.push_back({std::move(path), std::move(property), std::move(curve)});
  return *this;
}

// Curves keep their keys sorted, so the last key is enough; events may stand in any order, so all
// are looked at. A clip with neither has length 0.
float AnimationClip::Length() const {
  float length = 0;
  for (const Binding& binding : bindings)
    if (!binding.curve.Empty()) length = std::max(length, binding.curve.Keys().back().time);
  for (const Event& event : events) length = std::max(length, event.time);
  return length;
}

float AnimationClip::WrapTime(float time) const {
  float length = Length();
  // Written as negated tests so that NaN also ends here and gives 0, like a negative time or a
  // clip without length.
  if (!(length > 0) || !(time > 0) || std::isinf(length)) return 0;
  // Past the end of time, a clip rests where its last pass ends.
  if (std::isinf(time)) return wrap == ClipWrap::Loop ? 0 : (wrap == ClipWrap::PingPong ? 0 : length);
  switch (wrap) {
    case ClipWrap::Loop:
      return std::fmod(time, length);
    case ClipWrap::PingPong: {
      // A full cycle is there and back, twice the length: with length 2, time 3 gives phase 3, and
      // 4 - 3 puts it at 1 on the way back.
      float phase = std::fmod(time, 2 * length);
      return phase <= length ? phase : 2 * length - phase;
    }
    case ClipWrap::Once:
    case ClipWrap::ClampForever:
      return std::min(time, length);
  }
  return std::min(time, length);
}

// Bindings are applied in order, so of two that write the same property the later one wins. Paths
// are looked up again on every call.
void AnimationClip::Sample(Node& root, float time) const {
  const auto& properties = Properties();
  for (const Binding& binding : bindings) {
    Node* node = binding.path.empty() ? &root : root.Find(binding.path);
    if (node == nullptr || binding.curve.Empty()) continue;
    auto found = properties.find(binding.property);
    if (found == properties.end()) continue;
    found->second(*node, binding.curve.Evaluate(time));
  }
}

void AnimationClip::RegisterProperty(std::string property, Setter setter) {
  Properties()[std::move(property)] = std::move(setter);
}

bool AnimationClip::KnowsProperty(std::string_view property) { return Properties().contains(property); }

void AnimationClip::Register(std::shared_ptr<const AnimationClip> clip) {
  // A clip registered under a taken name replaces the earlier one for later lookups; players
  // already holding the old clip keep it.
  if (clip) Clips()[clip->name] = std::move(clip);
}

std::shared_ptr<const AnimationClip> AnimationClip::Find(std::string_view name) {
  auto found = Clips().find(name);
  return found == Clips().end() ? nullptr : found->second;
}

// The player.

void Animation::Describe(Fields<Animation>& f) {
  f.Optional("clip", &Animation::clip)
      .Optional("clips", &Animation::clips)
      .Optional("playAutomatically", &Animation::playAutomatically)
      .Optional("unscaledTime", &Animation::unscaledTime)
      .Optional("speed", &Animation::speed);
}

bool Animation::Play(std::string_view name) {
  if (name.empty()) name = clip;
  // The default clip may play without being listed in clips. A refused or unregistered name
  // returns before any state changes, so the current clip plays on.
  bool listed = name == clip || std::find(clips.begin(), clips.end(), name) != clips.end();
  auto found = listed ? AnimationClip::Find(name) : nullptr;
  if (!found) return false;
  _playing = std::move(found);
  _time = 0;
  // Shows the first pose at once instead of at the next Step. Events at time 0 still wait for that
  // Step.
  Sample();
  return true;
}

void Animation::Stop() {
  _playing.reset();
  _time = 0;
}

bool Animation::IsPlaying(std::string_view name) const {
  return _playing != nullptr && _playing->name == name;
}

// Moves the pose only: events between the old and the new time are not raised.
void Animation::SetTime(float seconds) {
  _time = std::isnan(seconds) ? 0 : std::max(seconds, 0.0F);
  Sample();
}

void Animation::Sample() {
  if (_playing) _playing->Sample(OwnerNode(), _playing->WrapTime(_time));
}

void Animation::Step(float seconds) {
  // One test turns away zero, negative and NaN products, so a step never moves the time backwards.
  if (!_playing || !(seconds * speed > 0)) return;
  // Held while events run: a handler may play another clip or stop this one.
  std::shared_ptr<const AnimationClip> playing = _playing;
  float length = playing->Length();
  float from = _time;
  float to = _time + seconds * speed;
  _time = to;
  playing->Sample(OwnerNode(), playing->WrapTime(to));
  if (length > 0) {
    bool repeats = playing->wrap == ClipWrap::Loop || playing->wrap == ClipWrap::PingPong;
    // Events of every pass the step crossed, each once a pass.
    auto firstPass = static_cast<std::int64_t>(std::floor(from / length));
    // Without repeats only pass 0 counts. A ClampForever clip past its end starts at pass 1 or
    // later, so the loop does not run and its events stay quiet.
    auto lastPass = repeats ? static_cast<std::int64_t>(std::floor(to / length)) : 0;
    // The limit of 1000 passes bounds the work when a very short clip meets a very long step.
    for (std::int64_t pass = firstPass; pass <= lastPass && pass - firstPass < 1000; ++pass) {
      float base = static_cast<float>(pass) * length;
      for (const AnimationClip::Event& event : playing->events) {
        float at = base + event.time;
        // The start of the step is left out because the step before included it; time 0 had no
        // step before. With length 1, from 0.9 and to 1.2, an event at 0.1 is reached in pass 1,
        // at 1.1.
        bool crossed = at > from || (from == 0 && at == 0);
        if (crossed && at <= to) {
          EventRaised.Dispatch(event.function, event.argument);
          // The handler stopped this clip or chose another, so its remaining events are dropped
          // and the new clip escapes the reset below.
          if (_playing != playing) return;
        }
      }
    }
  }
  // The last pose stays on the node. A ClampForever clip is not released here and goes on counting
  // as playing.
  if (playing->wrap == ClipWrap::Once && to >= length) _playing.reset();
}

void Animation::OnEnable() {
  if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::Update(const FrameTime& time) {
  Step(static_cast<float>(unscaledTime ? time.unscaledDelta : time.delta));
}

}  // namespace orvik::platform
