#include "ui/scene/tap_damage_fx.h"

#include <algorithm>

#include "engine/orientation/screen.h"
#include "generic/random/random.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "ui/scene/game_camera.h"

namespace orvik::ui::scene {

void TapDamageUIFX::Show(const std::string& text, model::TapType type, std::optional<glm::vec2> origin) {
  platform::Label* label = _text.Get();
  if (label != nullptr) {
    label->SetEnabled(true);
    label->SetText(text);
  }
  _alpha = InitialAlpha;
  const bool crit = type == model::TapType::Crit;
  if (label != nullptr) label->SetColor(crit ? _critColor : _normalColor);
  const float scale = crit ? CritScale : 1;
  OwnerNode().SetLocalScale({scale, scale, 1});
  const auto x = static_cast<float>(generic::random_utils::Shared().Next(-30, 30));
  // Without a monster to rise from, the number starts a little above the middle of the game area.
  const glm::vec2 screen = engine::screen::Size();
  const float lift = origin || screen.x < 1 ? 0.0F : 100.0F * screen.y / screen.x;
  platform::RectTransform::Of(OwnerNode())
      .SetAnchoredPosition(glm::vec2(x, lift) + OverlayOffsetInUnits(label, origin));
  // The newest number is drawn over the older ones, which are already fading.
  OwnerNode().SetAsLastSibling();
  _isActive = true;
}

glm::vec2 OverlayOffsetInUnits(const platform::Graphic* graphic, std::optional<glm::vec2> pixels) {
  const glm::vec2 screen = engine::screen::Size();
  // The overlay covers the whole screen, but the scene only the part that the panels leave free.
  const glm::vec2 offset =
      pixels ? *pixels - screen / 2.0F : GameCamera::GameAreaCentreOffset(screen.x, screen.y);
  const platform::Canvas* canvas = graphic != nullptr ? graphic->OwnerCanvas() : nullptr;
  const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0F;
  return scale > 0 ? offset / scale : offset;
}

void TapDamageUIFX::UpdateInstance(float deltaTime) {
  _alpha -= FadeSpeed * deltaTime;
  const glm::vec2 screen = engine::screen::Size();
  auto& rect = platform::RectTransform::Of(OwnerNode());
  const float rise = deltaTime * _moveSpeed * (screen.y > 0 ? screen.y / 960.0F : 1.0F);
  rect.SetAnchoredPosition(rect.AnchoredPosition() + glm::vec2(0, rise));
  if (platform::Label* label = _text.Get()) {
    const float a = std::min(_alpha, 1.0F);
    platform::Color color = label->GetColor();
    color.a = a;
    label->SetColor(color);
    // The outline fades with the figures: left whole, it turned a fading number into a dark smear.
    if (label->Style().outlineWidth > 0) {
      platform::Color outline = label->Style().outlineColor;
      outline.a = a;
      label->SetOutline(label->Style().outlineWidth, outline);
    }
  }
  if (_alpha <= 0) Hide();
}

float TapDamageUIFX::FigureHeight() const {
  const platform::Label* label = _text.Get();
  if (label == nullptr) return 0;
  return FigureShare * label->FontSize() * OwnerNode().LocalScale().y;
}

void TapDamageUIFX::Hide() {
  _isActive = false;
  if (platform::Label* label = _text.Get()) label->SetEnabled(false);
}

void TapDamageUIFX::Describe(platform::Fields<TapDamageUIFX>& f) {
  f.Optional("critColor", &TapDamageUIFX::_critColor)
      .Optional("normalColor", &TapDamageUIFX::_normalColor)
      .Optional("_text", &TapDamageUIFX::_text)
      .Optional("moveSpeed", &TapDamageUIFX::_moveSpeed);
}

}  // namespace orvik::ui::scene
