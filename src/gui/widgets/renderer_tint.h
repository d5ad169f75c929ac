#pragma once

#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Graphic;
}

namespace orvik::gui {

// The tint that the canvas multiplies into a graphic's own colour: switchers and recolouring
// buttons tint through it, so the colour the layout gave the graphic stays its own. A cross-fade
// runs over scaled time, alpha included.
class RendererTint final : public platform::Component {
 public:
  // The tint of a graphic, added to its node on first use.
  static RendererTint& Of(platform::Graphic& graphic);

  platform::Color Tint() const { return _tint; }
  void SetTint(platform::Color tint);
  void CrossFade(platform::Color tint, float seconds);
  bool Fading() const { return _left > 0; }

  void Update(const platform::FrameTime& time) override;

 private:
  void Apply();

  platform::Color _base = platform::colors::White;
  bool _baseKnown = false;
  platform::Color _tint = platform::colors::White;
  platform::Color _from = platform::colors::White, _to = platform::colors::White;
  float _left = 0, _duration = 0;
};

}  // namespace orvik::gui
