/*
 * Turns marker states into pictures, timers and taps for the three kinds of sign on a map block.
 * The owner sets a state. The marker stores it, picks a sprite name from its own lists or from the
 * caller, and passes it to its image. A tap takes the reverse path: the button wired in Awake
 * calls OnClick, which checks the stored state before it calls ButtonClicked. Animation comes from
 * outside as a frame number that each level or event marker remembers, so a later switch to
 * Current starts on the right picture.
 */
#include "features/world_map/screen/world_map_markers.h"

#include <algorithm>
#include <cmath>

#include "gui/sprites/image_bind.h"
#include "gui/widgets/display_formats.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"

namespace orvik::features::world_map {

using platform::SetActive;
using platform::SetText;

namespace {

// Rounds the frame down and clamps it to the list, so any finite number picks a valid entry. With
// three frames, 1.7 gives entry 1, 5.2 gives entry 2 and -0.5 gives entry 0. An empty list gives a
// static empty string, since the result is a reference and must outlive the call.
const std::string& FrameOf(const std::vector<std::string>& frames, float frame) {
  static const std::string none;
  if (frames.empty()) return none;
  const auto last = static_cast<float>(frames.size() - 1);
  return frames[static_cast<std::size_t>(std::clamp(std::floor(frame), 0.0F, last))];
}

// An empty name leaves the current picture in place, so a template without a sprite or frames for
// some state keeps what it showed before.
void Show(const generic::Ref<gui::ImageBind>& image, const std::string& sprite) {
  if (gui::ImageBind* bind = image.Get(); bind != nullptr && !sprite.empty()) bind->SetSpriteName(sprite);
}

}  // namespace

void SetGrayscale(platform::Node& node, bool grayscale) {
  for (platform::Graphic* graphic :
       node.GetComponentsInChildren<platform::Graphic>(platform::Search::IncludeInactive)) {
    // Labels keep their colours: only pictures turn grey.
    if (dynamic_cast<platform::Label*>(graphic) == nullptr) graphic->SetDesaturate(grayscale ? 1.0F : 0.0F);
  }
}

// The marker of an ordinary level.

void WorldMapNormalUIMarker::Awake() {
  platform::WireClick(_button, true, this, &WorldMapNormalUIMarker::OnClick);
}

void WorldMapNormalUIMarker::SetState(WorldMapMarkerState state) {
  _state = state;
  // The level number is visible only on completed levels; every other state hides it.
  SetActive(generic::Ref<platform::Component>(_levelText.Get()), state == WorldMapMarkerState::Completed);
  switch (state) {
    case WorldMapMarkerState::Locked:
      Show(_image, _lockedSprite);
      break;
    case WorldMapMarkerState::Completed:
      Show(_image, _completedSprite);
      break;
    case WorldMapMarkerState::Boss:
      Show(_image, _bossSprite);
      break;
    case WorldMapMarkerState::Current:
      Show(_image, FrameOf(_currentFrames, _frame));
      break;
    // Undefined, Custom and Mission have no picture here: the state is stored but the image stays
    // as it was.
    default:
      break;
  }
}

void WorldMapNormalUIMarker::SetLevelName(const std::string& text) { SetText(_levelText, text); }

void WorldMapNormalUIMarker::SetGrayscale(bool grayscale) {
  // The namespace is spelled out because the member of the same name hides the free function
  // inside this class.
  if (gui::ImageBind* image = _image.Get()) world_map::SetGrayscale(image->OwnerNode(), grayscale);
}

// The frame is shown whatever the state is, so the caller should step only the marker that stands
// for the current level; on another one it would replace the completed or locked picture.
void WorldMapNormalUIMarker::SetCurrentSpriteFrame(float frame) {
  _frame = frame;
  Show(_image, FrameOf(_currentFrames, frame));
}

void WorldMapNormalUIMarker::OnClick() {
  if (_state == WorldMapMarkerState::Undefined || _state == WorldMapMarkerState::Locked) return;
  if (ButtonClicked) ButtonClicked(_level);
}

void WorldMapNormalUIMarker::Describe(platform::Fields<WorldMapNormalUIMarker>& f) {
  using P = WorldMapNormalUIMarker;
  f.Optional("_levelText", &P::_levelText)
      .Optional("_image", &P::_image)
      .Optional("_button", &P::_button)
      .Optional("completedSprite", &P::_completedSprite)
      .Optional("lockedSprite", &P::_lockedSprite)
      .Optional("bossSprite", &P::_bossSprite)
      .Optional("currentFrames", &P::_currentFrames);
}

// The marker of an event.

void WorldMapCustomUIMarker::Awake() {
  platform::WireClick(_button, true, this, &WorldMapCustomUIMarker::OnClick);
}

// Hides the timer until SetState brings a timer function.
void WorldMapCustomUIMarker::Initialize() { SetActive(_timerRoot, false); }

void WorldMapCustomUIMarker::SetState(WorldMapMarkerState state, const std::string& spriteName,
                                      std::int32_t missionId, MissionTimerFunc timerFunc) {
  _state = state;
  switch (state) {
    case WorldMapMarkerState::Locked:
    case WorldMapMarkerState::Custom:
    case WorldMapMarkerState::Mission:
      // A caller without a sprite of its own passes an empty name and gets the default one;
      // SpriteName then reports the default, not the empty name.
      _sprite = spriteName.empty() ? DefaultSprite : spriteName;
      Show(_image, _sprite);
      break;
    case WorldMapMarkerState::Current:
      _sprite = FrameOf(_currentFrames, _frame);
      Show(_image, _sprite);
      break;
    default:
      break;
  }
  // The mission id and function must be stored before the timer is refreshed below, because
  // UpdateTimers reads both.
  _missionId = missionId;
  _timerFunc = std::move(timerFunc);
  // The timer needs both an enabled marker and a function: a disabled mine keeps its function but
  // shows no timer.
  SetActive(_timerRoot, _enabled && static_cast<bool>(_timerFunc));
  // Fills in the text at once, so a timer that has just appeared doesn't show an old value until
  // the next update.
  UpdateTimers(0);
}

void WorldMapCustomUIMarker::SetEnabled(bool enabled) {
  _enabled = enabled;
  // Only the picture's node is switched off, not the marker's own. State and timer function
  // survive, so enabling the marker again brings its timer back without another SetState.
  if (gui::ImageBind* image = _image.Get()) image->OwnerNode().SetActive(enabled);
  if (platform::Button* button = _button.Get()) button->SetInteractable(enabled);
  SetActive(_timerRoot, enabled && static_cast<bool>(_timerFunc));
}

// Reads the node's own active flag, which SetState and SetEnabled keep up to date; a marker
// without a timer node counts as having no timer.
bool WorldMapCustomUIMarker::TimerEnabled() const {
  platform::Node* root = _timerRoot.Get();
  return root != nullptr && root->ActiveSelf();
}

void WorldMapCustomUIMarker::SetGrayscale(bool grayscale) {
  if (gui::ImageBind* image = _image.Get()) world_map::SetGrayscale(image->OwnerNode(), grayscale);
}

void WorldMapCustomUIMarker::SetCurrentSpriteFrame(float frame) {
  _frame = frame;
  if (_state == WorldMapMarkerState::Current || !_currentFrames.empty()) {
    if (_state == WorldMapMarkerState::Current) {
      _sprite = FrameOf(_currentFrames, frame);
      Show(_image, _sprite);
    }
  }
}

void WorldMapCustomUIMarker::UpdateTimers(float) {
  if (!TimerEnabled()) return;
  if (!_timerFunc) {
    SetText(_timerText, "N/A");
    return;
  }
  const double seconds = _timerFunc(_missionId);
  // Time that has run out is held at zero: -3 seconds is formatted as 0.
  SetText(_timerText, gui::timer_extensions::FormatTimer(seconds > 0 ? seconds : 0.0, false, false));
}

void WorldMapCustomUIMarker::OnClick() {
  if (_state == WorldMapMarkerState::Undefined || _state == WorldMapMarkerState::Locked) return;
  if (ButtonClicked) ButtonClicked(EventID, Level);
}

void WorldMapCustomUIMarker::Describe(platform::Fields<WorldMapCustomUIMarker>& f) {
  using P = WorldMapCustomUIMarker;
  f.Optional("_image", &P::_image)
      .Optional("_button", &P::_button)
      .Optional("_timerRoot", &P::_timerRoot)
      .Optional("_timerText", &P::_timerText)
      .Optional("currentFrames", &P::_currentFrames);
}

// The info and altar signs.

void WorldMapSignUIMarker::Awake() {
  platform::WireClick(_button, true, this, &WorldMapSignUIMarker::OnClick);
}

void WorldMapSignUIMarker::SetLocked(bool locked) {
  _locked = locked;
  // The pictures swap only when there is a locked one. Without it the ordinary picture stays
  // visible, though OnClick still drops taps while locked.
  if (_lockedImage.Get() != nullptr) {
    SetActive(_image, !locked);
    SetActive(_lockedImage, locked);
  }
}

void WorldMapSignUIMarker::SetAnimationVisible(bool visible) { SetActive(_animation, visible); }

bool WorldMapSignUIMarker::AnimationVisible() const {
  platform::Node* animation = _animation.Get();
  return animation != nullptr && animation->ActiveSelf();
}

void WorldMapSignUIMarker::SetGrayscale(bool grayscale) {
  // Both pictures are coloured, including the hidden one, so a later SetLocked shows the right
  // colours.
  for (const auto* image : {&_image, &_lockedImage})
    if (platform::Node* node = image->Get()) world_map::SetGrayscale(*node, grayscale);
}

void WorldMapSignUIMarker::OnClick() {
  if (_locked) return;
  if (ButtonClicked) ButtonClicked();
}

void WorldMapSignUIMarker::Describe(platform::Fields<WorldMapSignUIMarker>& f) {
  using P = WorldMapSignUIMarker;
  f.Optional("_image", &P::_image)
      .Optional("_lockedImage", &P::_lockedImage)
      .Optional("_animation", &P::_animation)
      .Optional("_button", &P::_button);
}

}  // namespace orvik::features::world_map
