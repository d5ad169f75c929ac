#pragma once

#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"

namespace orvik::platform {
class CanvasGroup;
class CanvasImage;
}  // namespace orvik::platform

namespace orvik::gui {

// Fades the canvas group (or else the image) on its node in or out over a time, frame by frame.
class AlphaFader final : public platform::Component {
 public:
  // Routines that start a fade and end when it is over.
  generic::Steps FadeIn(float time);
  generic::Steps FadeOut(float time);
  void StartFading(float time);
  void SetAlpha(float value);
  bool IsFading() const { return _isFading; }

  void Awake() override;
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<AlphaFader>&) {}

 private:
  void Begin(float source, float target, float time);

  generic::Ref<platform::CanvasGroup> _canvasGroup;
  generic::Ref<platform::CanvasImage> _image;
  float _elapsedTime = 0;
  bool _isFading = false;
  float _sourceAlpha = 0;
  float _targetAlpha = 1;
  float _transitionTime = 0;
};

}  // namespace orvik::gui
