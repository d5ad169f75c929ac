// The overlay of the Tower and Pyramid games: a full-screen fade layer, a pointing hand that their
// scripts fade, move, turn and press to show the player what to touch, and the prize a won game brings.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "onboarding/tiny/tiny_contract.h"
#include "platform/scene/component.h"

namespace orvik::gui {
class ImageBind;
}

namespace orvik::platform {
class Camera;
class Canvas;
class Graphic;
class Label;
class RectTransform;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::onboarding {

// Positions are anchored positions in canvas units, rotations Euler angles in degrees. Per-frame
// amounts are meant per frame at the application's target rate: they are scaled by the frame factor
// (frame time times that rate).
class TinyAdsCanvas final : public platform::Component, public ITinyCanvas, public ITinyTutorial {
 public:
  generic::Ref<platform::Graphic> _fade;
  generic::Ref<platform::Canvas> _canvas;
  generic::Ref<platform::Node> _pointerRoot;
  std::vector<generic::Ref<platform::Graphic>> _pointer;
  generic::Ref<platform::RectTransform> _pointerZRect;
  // The prize a won game brings: its panel, the hero's portrait, name, level and line.
  generic::Ref<platform::Node> _prize;
  generic::Ref<gui::ImageBind> _prizeIcon;
  generic::Ref<platform::Label> _prizeName;
  generic::Ref<platform::Label> _prizeLevel;
  generic::Ref<platform::Label> _prizeText;
  // What the game asks of the player, over it while it plays; the prize of its win takes its place.
  generic::Ref<platform::Node> _goal;

  // Fades the layer in (`value`) or out at `t` a second, or switches it at once.
  generic::Steps Fade(bool value, bool instant, float t) override;
  // Whether the fade layer stands over the game, at whatever opacity: from the cover a sub-game is
  // handed over under until it has lifted.
  bool Covered() const;
  // This overlay has no error view: calling it fails as not implemented.
  generic::Steps ShowError(std::string text) override;

  bool Paused() const override { return _paused; }
  void SetPaused(bool value) { _paused = value; }
  void TogglePointer(bool value) override;
  generic::Steps TogglePointerRoutine(float s, float t, bool value, float spd) override;
  void SetPointerPosition(glm::vec3 value, float w, float h) override;
  generic::Steps MovePointerRoutine(glm::vec3 value, float s, float t) override;
  generic::Steps MovePointerRoutine(std::function<glm::vec3()> value, float s, float t) override;
  generic::Steps RotatePointerRoutine(glm::vec3 value, float s, float t) override;
  generic::Steps MovePointerRelativeRoutine(glm::vec3 value, float s, float t) override;
  void MovePointerRelative(glm::vec3 value) override;
  void RotatePointer(glm::vec3 value, float s, float t) override;
  void RotatePointer(glm::vec3 value) override;
  void SetPointerZ(float value) override;

  // Shows the prize a won game brings over it, texts as given; false where the overlay has no panel for one.
  bool ShowPrize(const std::string& icon, const std::string& name, const std::string& level,
                 const std::string& text);
  bool PrizeShown() const;

  // One move step: fraction `t` of the remaining way, then at most `s` canvas widths further.
  void MovePointer(glm::vec3 value, float s, float t);
  // Where a world point seen by `camera` lies on the canvas.
  glm::vec3 TouchToPointer(glm::vec3 touch, const platform::Camera& camera) const;

  glm::vec3 PointerPosition() const;
  // The pointer's Euler angles, each read back between 0 and 360.
  glm::vec3 PointerRotation() const;
  glm::vec2 CanvasSize() const;
  // Frame time times the application's target frame rate: 1 when the game runs at its rate.
  static float FrameFactor();

  void Awake() override;
  static void Describe(platform::Fields<TinyAdsCanvas>& f);

 private:
  generic::Steps MoveTo(std::function<glm::vec3()> target, float s, float t);
  platform::RectTransform* PointerRect() const;

  generic::Ref<platform::RectTransform> _pointerRect;
  generic::Ref<platform::RectTransform> _canvasRect;
  bool _paused = false;
};

}  // namespace orvik::onboarding
