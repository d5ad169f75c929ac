/*
 * Moves one alpha value between two ends over a set time and writes it to the node's canvas group
 * or image. Awake finds the target, starting a fade only records its numbers, and Update does the
 * moving; the routines just wait for Update to clear the running flag. A start during a fade
 * overwrites that shared state, so the newest one wins.
 */
#include "gui/widgets/alpha_fader.h"

#include <algorithm>

#include "generic/routines/instructions.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/image_graphic.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/system/log.h"

namespace orvik::gui {

void AlphaFader::Awake() {
  _canvasGroup = OwnerNode().GetComponent<platform::CanvasGroup>();
  _image = OwnerNode().GetComponent<platform::CanvasImage>();
  if (!_canvasGroup && !_image) {
    platform::LogError("[AlphaFader] Nothing to animate on " + OwnerNode().Name() +
                       ": add a CanvasGroup or an Image");
  }
}

void AlphaFader::Begin(float source, float target, float time) {
  _elapsedTime = 0;
  _isFading = true;
  _sourceAlpha = source;
  _targetAlpha = target;
  _transitionTime = time;
}

generic::Steps AlphaFader::FadeIn(float time) {
  Begin(0, 1, time);
  co_yield generic::NextFrame();
  while (_isFading) co_yield generic::NextFrame();
}

generic::Steps AlphaFader::FadeOut(float time) {
  Begin(1, 0, time);
  co_yield generic::NextFrame();
  while (_isFading) co_yield generic::NextFrame();
}

// Keeps the ends left by the last FadeIn or FadeOut, or 0 to 1 when neither has run.
void AlphaFader::StartFading(float time) {
  _transitionTime = time;
  _elapsedTime = 0;
  _isFading = true;
}

void AlphaFader::Update(const platform::FrameTime& time) {
  if (!_isFading) return;
  // A fade of no time (or less) shows its end at once instead of dividing by zero.
  float p = _transitionTime > 0 ? _elapsedTime / _transitionTime : 1.0F;
  // Written before time is added, so the first update shows the source exactly: a fade in over 0.5
  // with steps of 0.25 shows 0, 0.5, then 1 and stops.
  SetAlpha(_sourceAlpha + (_targetAlpha - _sourceAlpha) * std::clamp(p, 0.0F, 1.0F));
  if (p >= 1) {
    _isFading = false;
  } else {
    _elapsedTime += static_cast<float>(time.delta);
  }
}

void AlphaFader::SetAlpha(float value) {
  if (auto* group = _canvasGroup.Get()) {
    group->SetAlpha(value);
  } else if (auto* image = _image.Get()) {
    platform::Color color = image->GetColor();
    color.a = value;
    image->SetColor(color);
  }
}

}  // namespace orvik::gui
