// The markers that stand on a block of the world map: one per ordinary level, one per event (a cave,
// a mine, a custom level), and the info and altar signs. The block cell decides their states.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "features/world_map/screen/world_map_records.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::gui {
class ImageBind;
}

namespace orvik::platform {
class Button;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::world_map {

// Desaturates every image under the node, or gives them their colours back.
void SetGrayscale(platform::Node& node, bool grayscale);

// A level's marker. SetLevel must be called before taps matter, since OnClick reports the stored
// number, which is 0 until then.
class WorldMapNormalUIMarker final : public platform::Component {
 public:
  generic::Ref<platform::Label> _levelText;
  generic::Ref<gui::ImageBind> _image;
  generic::Ref<platform::Button> _button;
  // Sprite names for the fixed states; an empty one leaves the picture unchanged in that state.
  std::string _completedSprite, _lockedSprite, _bossSprite;
  std::vector<std::string> _currentFrames;

  // Called with the level number, and only when the state is neither Undefined nor Locked; it may
  // be left empty.
  std::function<void(std::int32_t)> ButtonClicked;

  void Awake() override;
  void SetState(WorldMapMarkerState state);
  WorldMapMarkerState State() const { return _state; }
  std::int32_t Level() const { return _level; }
  void SetLevel(std::int32_t level) { _level = level; }
  void SetLevelName(const std::string& text);
  void SetGrayscale(bool grayscale);
  float CurrentSpriteFrame() const { return _frame; }
  void SetCurrentSpriteFrame(float frame);
  void OnClick();
  static void Describe(platform::Fields<WorldMapNormalUIMarker>& f);

 private:
  WorldMapMarkerState _state = WorldMapMarkerState::Undefined;
  std::int32_t _level = 0;
  // Kept between states, so SetState(Current) resumes at the last frame given.
  float _frame = 0;
};

// An event's marker. Its picture comes from the caller in the Locked, Custom and Mission states
// and from its own frames in Current. Being enabled is separate from the state: either can change
// without resetting the other.
class WorldMapCustomUIMarker final : public platform::Component {
 public:
  static constexpr const char* DefaultSprite = "map_marker";

  generic::Ref<gui::ImageBind> _image;
  generic::Ref<platform::Button> _button;
  generic::Ref<platform::Node> _timerRoot;
  generic::Ref<platform::Label> _timerText;
  std::vector<std::string> _currentFrames;

  std::int32_t PointID = 0;
  std::int32_t PointIndex = 0;
  std::int32_t EventID = 0;
  std::int32_t Level = 0;
  // Receives EventID and then Level, read at the moment of the tap, so both fields can change
  // without setting the callback again.
  std::function<void(std::int32_t, std::int32_t)> ButtonClicked;

  void Awake() override;
  void Initialize();
  void SetState(WorldMapMarkerState state, const std::string& spriteName, std::int32_t missionId,
                MissionTimerFunc timerFunc);
  WorldMapMarkerState State() const { return _state; }
  const std::string& SpriteName() const { return _sprite; }
  std::int32_t MissionId() const { return _missionId; }
  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool TimerEnabled() const;
  void SetGrayscale(bool grayscale);
  float CurrentSpriteFrame() const { return _frame; }
  void SetCurrentSpriteFrame(float frame);
  // Recomputes the text from the timer function on every call. The elapsed time is ignored, so
  // calls may be skipped or irregular without the timer drifting.
  void UpdateTimers(float deltaTime);
  void OnClick();
  static void Describe(platform::Fields<WorldMapCustomUIMarker>& f);

 private:
  WorldMapMarkerState _state = WorldMapMarkerState::Undefined;
  std::string _sprite;
  // Passed to the timer function as its argument; -1 until the first SetState.
  std::int32_t _missionId = -1;
  // Empty for events without a countdown, which keeps the timer node hidden.
  MissionTimerFunc _timerFunc;
  bool _enabled = true;
  float _frame = 0;
};

// An info sign or an altar: a picture, its locked picture, and an attention animation.
class WorldMapSignUIMarker : public platform::Component {
 public:
  // Any of these may be missing from a template; the code checks each before use.
  generic::Ref<platform::Node> _image, _lockedImage, _animation;
  generic::Ref<platform::Button> _button;

  std::int32_t ID = 0;
  // Carries no argument, unlike the other markers' callbacks, so whoever sets it must supply the
  // sign's ID itself.
  std::function<void()> ButtonClicked;

  void Awake() override;
  void Initialize() {}
  bool Locked() const { return _locked; }
  void SetLocked(bool locked);
  void SetAnimationVisible(bool visible);
  bool AnimationVisible() const;
  void SetGrayscale(bool grayscale);
  void OnClick();
  static void Describe(platform::Fields<WorldMapSignUIMarker>& f);

 private:
  bool _locked = false;
};

// Two types without differences of their own, so that an info sign and an altar can't be mistaken
// for each other where pointers to them are kept.
class WorldMapInfoUIMarker final : public WorldMapSignUIMarker {};
class WorldMapAltarUIMarker final : public WorldMapSignUIMarker {};

}  // namespace orvik::features::world_map
