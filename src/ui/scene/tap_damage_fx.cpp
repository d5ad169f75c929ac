#include "ui/scene/tap_damage_fx.h"

#include <algorithm>

#include "engine/orientation/screen.h"
#include "generic/random/random.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/world/camera.h"
#include "ui/scene/game_camera.h"

namespace orvik::ui::scene {

void TapDamageUIFX::Show(const std::string& text, model::TapType type) {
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
  const glm::vec2 screen = engine::screen::Size();
  const float height = screen.x < 1 ? 100.0F : 100.0F * screen.y / screen.x;
  const auto x = static_cast<float>(generic::random_utils::Shared().Next(-30, 30));
  // The overlay covers the whole screen, but the monster stands in the middle of the game area,
  // which the side panel pushes right in landscape and the top bar pushes down in portrait.
  platform::RectTransform::Of(OwnerNode())
      .SetAnchoredPosition(glm::vec2(x, height) + GameAreaOffsetInUnits(label));
  _isActive = true;
}

glm::vec2 GameAreaOffsetInUnits(const platform::Graphic* graphic) {
  const glm::vec2 screen = engine::screen::Size();
  glm::vec2 pixels = GameCamera::GameAreaCentreOffset(screen.x, screen.y);
  // The monster in front stands at the world's origin: where the game camera shows it is where the
  // number belongs across, whatever covers the rest of the screen.
  if (graphic != nullptr)
    if (const platform::Camera* camera = platform::Camera::Main(graphic->OwnerNode().OwnerWorld());
        camera != nullptr && screen.x > 0) {
      const glm::vec3 monster = camera->WorldToScreenPoint({0, 0, 0});
      if (monster.z > 0) pixels.x = monster.x - screen.x / 2;
    }
  const platform::Canvas* canvas = graphic != nullptr ? graphic->OwnerCanvas() : nullptr;
  const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0F;
  return scale > 0 ? pixels / scale : pixels;
}

void TapDamageUIFX::UpdateInstance(float deltaTime) {
  _alpha -= FadeSpeed * deltaTime;
  const glm::vec2 screen = engine::screen::Size();
  auto& rect = platform::RectTransform::Of(OwnerNode());
  const float rise = deltaTime * _moveSpeed * (screen.y > 0 ? screen.y / 960.0F : 1.0F);
  rect.SetAnchoredPosition(rect.AnchoredPosition() + glm::vec2(0, rise));
  if (platform::Label* label = _text.Get()) {
    platform::Color color = label->GetColor();
    color.a = std::min(_alpha, 1.0F);
    label->SetColor(color);
  }
  if (_alpha <= 0) Hide();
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
