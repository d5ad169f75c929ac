// The floating damage number of a tap on the canvas: it rises from above the monster, stays fully
// visible for a quarter second and fades out over the next half; a critical hit is larger and coloured.
#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "generic/lifetime/ref.h"
#include "model/events/clicker_event_args.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace orvik::platform {
template <class T>
class Fields;
class Graphic;
class Label;
}  // namespace orvik::platform

namespace orvik::ui::scene {

// Where a number starts on an overlay that covers the whole screen, from the overlay's middle and in
// the units of the canvas that `graphic` is drawn on (pixels without one): the screen point `pixels`
// (from the bottom left) when there is one, else the middle of the game area.
glm::vec2 OverlayOffsetInUnits(const platform::Graphic* graphic, std::optional<glm::vec2> pixels);

class TapDamageUIFX final : public platform::Component {
 public:
  static constexpr float InitialAlpha = 1.5F;
  static constexpr float FadeSpeed = 2;
  static constexpr float CritScale = 1.3F;
  // The share of the font size that the figures take with their outline and the air between two.
  static constexpr float FigureShare = 1.0F;

  platform::Color _critColor = platform::colors::White;
  platform::Color _normalColor = platform::colors::White;
  generic::Ref<platform::Label> _text;
  float _moveSpeed = 10;

  bool IsActive() const { return _isActive; }
  float Alpha() const { return _alpha; }

  // `origin` is the screen point, in pixels, that the number rises from: the monster's body.
  void Show(const std::string& text, model::TapType type, std::optional<glm::vec2> origin = std::nullopt);
  // Called each frame by the owner while the number is active: it rises and fades, its outline with it.
  void UpdateInstance(float deltaTime);
  // The height its figures, their outline and the air over them take, in its canvas's units, at its scale.
  float FigureHeight() const;
  void Hide();

  static void Describe(platform::Fields<TapDamageUIFX>& f);

 private:
  bool _isActive = false;
  float _alpha = 0;
};

}  // namespace orvik::ui::scene
