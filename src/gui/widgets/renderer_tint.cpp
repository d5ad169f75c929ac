/*
 * Multiplies a tint into a graphic's remembered base colour, at once or faded over several
 * updates.
 */
#include "gui/widgets/renderer_tint.h"

#include <algorithm>

#include "platform/canvas/graphic.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"

namespace orvik::gui {

RendererTint& RendererTint::Of(platform::Graphic& graphic) {
  platform::Node& node = graphic.OwnerNode();
  if (auto* tint = node.GetComponent<RendererTint>()) return *tint;
  return node.AddComponent<RendererTint>();
}

void RendererTint::SetTint(platform::Color tint) {
  _left = 0;
  _tint = _to = tint;
  Apply();
}

void RendererTint::CrossFade(platform::Color tint, float seconds) {
  if (seconds <= 0 || !IsActiveAndEnabled()) {
    SetTint(tint);
    return;
  }
  // Starting from the current tint lets a new fade take over a running one without a jump.
  _from = _tint;
  _to = tint;
  _duration = _left = seconds;
}

void RendererTint::Update(const platform::FrameTime& time) {
  if (_left <= 0) return;
  _left = std::max(0.0F, _left - static_cast<float>(time.delta));
  // The duration is above zero whenever time is left. A 0.4 s fade after 0.1 s has t = 0.25, and
  // the last step gives exactly 1.
  float t = 1.0F - _left / _duration;
  _tint = {_from.r + (_to.r - _from.r) * t, _from.g + (_to.g - _from.g) * t, _from.b + (_to.b - _from.b) * t,
           _from.a + (_to.a - _from.a) * t};
  Apply();
}

void RendererTint::Apply() {
  auto* graphic = OwnerNode().GetComponent<platform::Graphic>();
  if (graphic == nullptr) return;
  // The base is read once, before the first tint is written, so tints do not pile up.
  if (!_baseKnown) {
    _base = graphic->GetColor();
    _baseKnown = true;
  }
  graphic->SetColor({_base.r * _tint.r, _base.g * _tint.g, _base.b * _tint.b, _base.a * _tint.a});
}

}  // namespace orvik::gui
