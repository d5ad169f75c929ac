/*
 * Plays a pooled label that rises and fades. SetData gives it text and look, and Appear then
 * drives its position and alpha frame by frame.
 */
#include "features/battler/card/card_text.h"

#include <algorithm>

#include "generic/routines/routine_clock.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/world/world_text.h"

namespace orvik::features::battler {

void BattlerCardText::Describe(platform::Fields<BattlerCardText>& f) {
  f.Required("_text", &BattlerCardText::_text)
      .Optional("_riseDirection", &BattlerCardText::_riseDirection)
      .Optional("_pixelsPerSize", &BattlerCardText::_pixelsPerSize);
}

void BattlerCardText::SetData(const std::string& text, platform::Color color, float size) {
  auto* label = _text.Get();
  if (label == nullptr) return;
  label->SetText(text);
  // The alpha in this colour lasts only until Appear starts, which sets it to 1.
  label->Style().color = color;
  label->Style().size = size * _pixelsPerSize;
  label->MarkDirty();
}

void BattlerCardText::SetAlpha(float alpha) {
  _alpha = alpha;
  if (auto* label = _text.Get()) {
    label->Style().color.a = alpha;
    label->MarkDirty();
  }
}

generic::Steps BattlerCardText::Appear(glm::vec3 position, float duration, float speed) {
  OwnerNode().SetPosition(position);
  SetAlpha(1);
  float t = 0;
  // A duration of 0 or less skips the loop, and with it the division.
  while (t < duration) {
    const float delta = generic::RoutineClock().ScaledFrameTime();
    t += delta;
    // With a duration of 2, alpha is 1 until t = 0.4, 0.5 at t = 0.9 and 0 from t = 1.4.
    SetAlpha(1 - std::clamp((t / duration - 0.2F) * 2, 0.0F, 1.0F));
    OwnerNode().Translate(_riseDirection * (speed * delta), true);
    co_yield generic::NextFrame();
  }
  SetAlpha(0);
}

// Text and alpha are not reset here: a reused label stays faded out until Appear runs again.
void BattlerCardText::OnActivate(platform::Node*) {
  if (auto* label = _text.Get()) label->OwnerNode().SetActive(true);
}

void BattlerCardText::OnDeactivate() {
  if (auto* label = _text.Get()) label->OwnerNode().SetActive(false);
}

}  // namespace orvik::features::battler
