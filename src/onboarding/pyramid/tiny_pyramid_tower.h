// One tower of the Pyramid game's board: a column whose height the player drags, glowing while it is
// the player's own or being dragged, rising out of the ground when the board is built again.
#pragma once

#include <vector>

#include "generic/lifetime/ref.h"
#include "platform/animation/curve.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class BoxCollider;
class ShapeRenderer;
class SpriteRenderer;
class WorldText;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::onboarding {

class TinyPyramidTower final : public platform::Component {
 public:
  generic::Ref<platform::Node> _selection;
  generic::Ref<platform::BoxCollider> _collider;
  generic::Ref<platform::ShapeRenderer> _renderer;
  // The stone drawn on the column's sides that the camera sees, fitted to the column as it is: each a
  // picture of `StoneSteps` steps of a unit, its top kept at the column's top.
  std::vector<generic::Ref<platform::SpriteRenderer>> _sides;
  static constexpr float StoneSteps = 10;
  generic::Ref<platform::WorldText> _steps;
  platform::Curve _appearCurve;
  // The glow of an own tower, then that of a dragged one.
  platform::Color _ownColor{0, 0, 0, 0};
  platform::Color _selectedColor{0, 0, 0, 0};

  // The path search's mark: 0 unreached, else the steps from the start tower plus one.
  int Steps = 0;
  // `High` to the nearest integer, halves to even.
  int Level = 0;
  // The height the tower goes to.
  float High = 0;
  // Differs from the board as built, so a restart sets it back.
  bool Changed = false;
  int InitialLevel = 0;
  // Time into the rise; negative while it waits to begin.
  float AppearState = 0;
  bool Appearing = false;

  platform::BoxCollider* Collider() const { return _collider.Get(); }
  const platform::Curve& AppearCurve() const { return _appearCurve; }
  // The time of the rise's last key.
  float AppearTime() const;
  bool Selected() const { return _selected; }
  void ToggleSelected(bool value) { _selected = value; }
  bool Own() const { return _own; }
  void ToggleOwn(bool value) { _own = value; }
  platform::Color GlowColor() const { return _color; }

  // Joins the board under `parent`, keeping its local placement.
  void Init(platform::Node* parent);
  void SetHigh(float value);
  // Switches the material's emission on or off, and its glow to none.
  void ToggleEmission(bool value);
  // The glow the material adds to the column's own colour.
  void SetColor(platform::Color t);
  // One frame's approach of the glow to what the tower is: own, dragged, both or neither.
  void ProcessColors();
  // Drawn before the towers of a lower order: the board is seen from its low corner.
  void SetDrawOrder(int order);
  // The column reaches from the tower's top down to the ground, however high the tower stands.
  void FitColumn();

  void LateUpdate(const platform::FrameTime& time) override;

  static void Describe(platform::Fields<TinyPyramidTower>& f);

 private:
  bool _selected = false;
  bool _own = false;
  platform::Color _color{0, 0, 0, 0};
};

}  // namespace orvik::onboarding
