#pragma once

#include <memory>
#include <string>
#include <vector>

#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/scene/component.h"

namespace orvik::gui {
class ImageBind;
}  // namespace orvik::gui
namespace orvik::platform {
class CanvasImage;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// Plays its image's sprites frame by frame: a pause, the frames in turn, and back to the first.
class SpriteAnimation final : public platform::Component {
 public:
  void StartPlaying(bool force);
  void StopPlaying();
  bool IsPlaying() const { return _routine != nullptr; }
  // The frame an index shows: the frame of that number, or the first past the end.
  void SetFrame(int index);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  static void Describe(platform::Fields<SpriteAnimation>& f);

 private:
  generic::Steps Play();

  std::vector<std::string> _frames;
  float _delay = 0;
  float _framesInterval = 0.03F;
  bool _loop = false;
  bool _playOnEnable = false;
  generic::Ref<platform::CanvasImage> _img;
  std::shared_ptr<generic::IRoutine> _routine;
};

// Switches the game between full screen and a window, and shows which one a click leads to.
class FullScreenButton final : public platform::Component {
 public:
  void Awake() override;
  void OnClick();
  static void Describe(platform::Fields<FullScreenButton>& f);

 private:
  generic::Ref<gui::ImageBind> _icon;
};

}  // namespace orvik::ui
