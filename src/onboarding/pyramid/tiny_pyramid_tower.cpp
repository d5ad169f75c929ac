/*
 * Keeps a tower's stone column and its glow in step with its state. The board stores heights and
 * flags here, and the column itself follows the node's world position, which LateUpdate reads
 * through FitColumn. The glow runs apart from that: ProcessColors eases `_color` toward what the
 * flags ask for and hands it to the material through SetColor. Init turns emission on first. The
 * parts taken from the template are optional, so a tower without a renderer skips both the fitting
 * and the glow.
 */
#include "onboarding/pyramid/tiny_pyramid_tower.h"

#include <algorithm>
#include <cmath>

#include "onboarding/tiny/tiny_ads_canvas.h"
#include "platform/render/material.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/world/physics.h"
#include "platform/world/solid_mesh.h"
#include "platform/world/sprite_renderer.h"
#include "platform/world/world_text.h"

namespace orvik::onboarding {

void TinyPyramidTower::Describe(platform::Fields<TinyPyramidTower>& f) {
  f.Optional("_selection", &TinyPyramidTower::_selection)
      .Optional("_collider", &TinyPyramidTower::_collider)
      .Optional("_renderer", &TinyPyramidTower::_renderer)
      .Optional("_sides", &TinyPyramidTower::_sides)
      .Optional("_steps", &TinyPyramidTower::_steps)
      .Optional("_appearCurve", &TinyPyramidTower::_appearCurve)
      .Optional("_ownColor", &TinyPyramidTower::_ownColor)
      .Optional("_selectedColor", &TinyPyramidTower::_selectedColor);
}

float TinyPyramidTower::AppearTime() const {
  // An empty curve has no last key to read, so its rise takes no time.
  return _appearCurve.Empty() ? 0 : _appearCurve.Keys().back().time;
}

void TinyPyramidTower::Init(platform::Node* parent) {
  OwnerNode().SetParent(parent, false);
  if (platform::WorldText* steps = _steps.Get()) steps->OwnerNode().SetActive(false);
  // The renderer's material is its own already: renderers hold theirs by value.
  ToggleEmission(true);
}

void TinyPyramidTower::SetHigh(float value) {
  High = value;
  // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  Level = static_cast<int>(std::nearbyint(value));
}

void TinyPyramidTower::ToggleEmission(bool value) {
  if (platform::ShapeRenderer* renderer = _renderer.Get()) {
    if (value) {
      renderer->GetMaterial().EnableKeyword(platform::Material::EmissionKeyword);
    } else {
      renderer->GetMaterial().DisableKeyword(platform::Material::EmissionKeyword);
    }
  }
  // Clears the material only: `_color` keeps its eased value, and the next ProcessColors goes on
  // from there.
  SetColor({0, 0, 0, 0});
}

void TinyPyramidTower::SetColor(platform::Color t) {
  if (platform::ShapeRenderer* renderer = _renderer.Get())
    renderer->GetMaterial().Set(platform::Material::EmissionColorId(), t);
}

// The colours add up, so a tower both own and dragged heads for the sum of the two, and one that
// is neither fades to nothing.
void TinyPyramidTower::ProcessColors() {
  platform::Color target{0, 0, 0, 0};
  auto add = [&target](platform::Color c) {
    target = {target.r + c.r, target.g + c.g, target.b + c.b, target.a + c.a};
  };
  if (_own) add(_ownColor);
  if (_selected) add(_selectedColor);
  // At the target rate 19% of the gap closes each frame: a channel going from 0 to 1 reads 0.19,
  // then about 0.34. The clamp keeps a long frame from overshooting, as a factor of 6 would give
  // 1.14.
  float a = std::clamp(TinyAdsCanvas::FrameFactor() * 0.19F, 0.0F, 1.0F);
  _color = {_color.r + (target.r - _color.r) * a, _color.g + (target.g - _color.g) * a,
            _color.b + (target.b - _color.b) * a, _color.a + (target.a - _color.a) * a};
  SetColor(_color);
}

void TinyPyramidTower::LateUpdate(const platform::FrameTime&) { FitColumn(); }

void TinyPyramidTower::FitColumn() {
  platform::ShapeRenderer* renderer = _renderer.Get();
  if (renderer == nullptr) return;
  // Nothing hides what lies under the ground, so the column stops there; a sunken tower keeps a sliver.
  const float height = std::max(OwnerNode().Position().y, 0.02F);
  renderer->size.y = height;
  // Hangs the box below the node's origin: a height of 4 centres it at -2, so it spans 0 to -4.
  renderer->center.y = -height / 2;
  // The stone keeps its courses where they are on the column, so that it rises and sinks with it.
  const float shown = std::min(height / StoneSteps, 1.0F);
  for (const auto& ref : _sides) {
    platform::SpriteRenderer* side = ref.Get();
    if (side == nullptr) continue;
    side->size.y = std::min(height, StoneSteps);
    side->textureScale.y = shown;
    // A column 4 high shows 0.4 of the picture from offset 0.6, its upper end; from 10 up the
    // whole picture shows at offset 0.
    side->textureOffset.y = 1 - shown;
    platform::Node& node = side->OwnerNode();
    glm::vec3 at = node.LocalPosition();
    node.SetLocalPosition({at.x, -side->size.y / 2, at.z});
  }
}

void TinyPyramidTower::SetDrawOrder(int order) {
  // Inactive children are included so that they already have the right order when switched on.
  for (platform::WorldRenderable* renderable :
       OwnerNode().GetComponentsInChildren<platform::WorldRenderable>(platform::Search::IncludeInactive))
    renderable->SetSortingOrder(order);
}

}  // namespace orvik::onboarding
