/*
 * Steps an image through a list of sprite names with a routine, and toggles full screen from a
 * button. A held routine means the animation is running: starting stores it, and stopping or the
 * routine's own end clears it. Start, enable and disable go through the same start and stop
 * methods, so one routine runs at a time.
 */
#include "ui/screens/widgets/sprite_animation.h"

#include "engine/monitor/resolution_extensions.h"
#include "generic/routines/wait.h"
#include "gui/sprites/image_bind.h"
#include "platform/canvas/image_graphic.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::ui {

void SpriteAnimation::SetFrame(int index) {
  platform::CanvasImage* image = _img.Get();
  if (!image || _frames.empty()) return;
  auto at = static_cast<std::size_t>(index);
  // With four frames, index 4 or -1 shows frame 0.
  image->SetSpriteName(index >= 0 && at < _frames.size() ? _frames[at] : _frames.front());
}

void SpriteAnimation::StartPlaying(bool force) {
  if (force) StopPlaying();
  if (_routine) return;
  SetFrame(0);
  _routine = StartRoutine(Play());
}

void SpriteAnimation::StopPlaying() {
  if (!_routine) return;
  // Cleared before the stop, so IsPlaying is already false when StopRoutine runs.
  std::shared_ptr<generic::IRoutine> routine = std::move(_routine);
  StopRoutine(routine);
  SetFrame(0);
}

generic::Steps SpriteAnimation::Play() {
  co_yield generic::Wait::Seconds(_delay);
  while (true) {
    // Frame 0 is already showing, so a pass starts at 1 and runs one past the end: three frames
    // show as 1, 2, then index 3, which is frame 0 again.
    for (int index = 1; index <= static_cast<int>(_frames.size()); ++index) {
      SetFrame(index);
      co_yield generic::Wait::Seconds(_framesInterval);
    }
    if (!_loop) break;
    co_yield generic::Wait::Seconds(_delay);
  }
  _routine = nullptr;
}

void SpriteAnimation::Awake() {
  _img = generic::Ref<platform::CanvasImage>(OwnerNode().GetComponent<platform::CanvasImage>());
}

void SpriteAnimation::Start() { StartPlaying(false); }

void SpriteAnimation::OnEnable() {
  // Before Start has run this does nothing, as Start plays whatever the flag says.
  if (_playOnEnable && HasStarted()) StartPlaying(false);
}

void SpriteAnimation::OnDisable() { StopPlaying(); }

void SpriteAnimation::Describe(platform::Fields<SpriteAnimation>& f) {
  f.Optional("frames", &SpriteAnimation::_frames)
      .Optional("delay", &SpriteAnimation::_delay)
      .Optional("framesInterval", &SpriteAnimation::_framesInterval)
      .Optional("loop", &SpriteAnimation::_loop)
      .Optional("playOnEnable", &SpriteAnimation::_playOnEnable);
}

void FullScreenButton::Awake() { OwnerNode().SetActive(false); }

void FullScreenButton::OnClick() {
  bool fullScreen = !engine::ResolutionExtensions::FullScreen();
  engine::ResolutionExtensions::SetFullScreen(fullScreen);
  if (gui::ImageBind* icon = _icon.Get())
    icon->SetSpriteName(fullScreen ? "fullscreen_off" : "fullscreen_on");
}

void FullScreenButton::Describe(platform::Fields<FullScreenButton>& f) {
  f.Optional("icon", &FullScreenButton::_icon).Method("OnClick", &FullScreenButton::OnClick);
}

}  // namespace orvik::ui
