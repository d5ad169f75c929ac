#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "generic/enums/enums.h"
#include "generic/events/enevt.h"
#include "platform/animation/curve.h"
#include "platform/scene/component.h"

namespace orvik::platform {

class Node;
template <class T>
class Fields;

// What a clip does when its time runs past its length.
ORVIK_ENUM(ClipWrap, std::uint8_t, Once = 0, Loop = 1, PingPong = 2, ClampForever = 3)

// Curves over the properties of a node and its descendants, sampled at a time. A binding names a
// node by its path below the root ("" for the root itself) and a property: "localPosition.x",
// "localEulerAngles.y", "localScale.z", "active", a canvas group's "alpha", a rectangle's
// "anchoredPosition.x", a graphic's or sprite's "color.a", or one registered with RegisterProperty.
class AnimationClip final {
 public:
  struct Binding {
    std::string path;
    std::string property;
    Curve curve;
  };
  // A method to call, with its text argument, when playing passes `time`.
  struct Event {
    float time = 0;
    std::string function;
    std::string argument;
  };
  using Setter = std::function<void(Node& node, float value)>;

  std::string name;
  ClipWrap wrap = ClipWrap::Once;
  std::vector<Binding> bindings;
  std::vector<Event> events;

  AnimationClip& Add(std::string path, std::string property, Curve curve);
  // The latest key time of any curve, or the latest event.
  float Length() const;
  // Writes every bound property at `time` seconds (already wrapped); a missing node or an unknown
  // property is passed over.
  void Sample(Node& root, float time) const;
  // The time within the clip that `time` of playing reaches under the wrap.
  float WrapTime(float time) const;

  // Properties that other parts of the engine animate, such as a canvas group's alpha.
  static void RegisterProperty(std::string property, Setter setter);
  static bool KnowsProperty(std::string_view property);

  // Clips that templates name, shared by every player.
  static void Register(std::shared_ptr<const AnimationClip> clip);
  static std::shared_ptr<const AnimationClip> Find(std::string_view name);
};

// Plays clips on its node: the one named in `clip` when enabled, or any of its clips by name,
// stepped by the scaled frame time (or the unscaled one) times `speed`, raising the clips' events.
class Animation final : public Component {
 public:
  std::vector<std::string> clips;
  std::string clip;  // the default clip
  bool playAutomatically = true;
  bool unscaledTime = false;
  float speed = 1;

  // Plays a clip from its start; false when it is not one of the clips.
  bool Play(std::string_view name = {});
  void Stop();
  bool IsPlaying() const { return _playing != nullptr; }
  bool IsPlaying(std::string_view name) const;
  // Seconds played of the current clip.
  float Time() const { return _time; }
  void SetTime(float seconds);
  const AnimationClip* Current() const { return _playing.get(); }
  // Writes the current clip's properties at the current time.
  void Sample();

  void Step(float seconds);
  void OnEnable() override;
  void Update(const FrameTime& time) override;
  static void Describe(Fields<Animation>& f);

  generic::Enevt<std::string, std::string> EventRaised;  // function, argument

 private:
  std::shared_ptr<const AnimationClip> _playing;
  float _time = 0;
};

}  // namespace orvik::platform
