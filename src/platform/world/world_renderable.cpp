/*
 * Holds what drawn components share: a process-wide list of the enabled ones, template values
 * passed on to the material, and the helpers for bounds, facing and tint.
 */
#include "platform/world/world_renderable.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::platform {

// Works on corners and converts back: on one axis, -1..1 joined with 0..3 gives centre 1 and
// half-size 2. A default box is a point at the origin, so growing one takes the origin in too.
void Bounds::Encapsulate(const Bounds& other) {
  *this = FromCorners(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

bool Viewer::Faces(glm::vec3 point, glm::vec3 normal) const {
  // An orthographic view looks the same way everywhere, so the point does not matter there. Just
  // the sign of the product counts: lengths are free, and an edge-on face, at 0, does not face the
  // viewer.
  glm::vec3 toViewer = orthographic ? -forward : eye - point;
  return glm::dot(normal, toViewer) > 0;
}

namespace {
std::vector<WorldRenderable*>& Registered() {
  static std::vector<WorldRenderable*> renderables;
  return renderables;
}
}  // namespace

void WorldRenderable::Describe(Fields<WorldRenderable>& f) {
  f.Optional("material", &WorldRenderable::_shader)
      .Optional("sortingOrder", &WorldRenderable::_sortingOrder)
      .Optional("desaturate", &WorldRenderable::_desaturate)
      .Optional("blink", &WorldRenderable::_blink)
      .Optional("blur", &WorldRenderable::_blur)
      .Optional("castShadows", &WorldRenderable::_castShadows);
}

void WorldRenderable::Awake() {
  // Runs the shader first, then the effects a template gave; 0 is a real value and is set, a
  // negative one is skipped.
  if (!_shader.empty()) _material.SetShader(_shader);
  if (_desaturate >= 0) _material.Set(Material::IntensityId(), _desaturate);
  if (_blink >= 0) _material.Set(Material::BlinkId(), _blink);
  if (_blur >= 0) _material.Set(Material::BlurId(), _blur);
}

void WorldRenderable::OnEnable() { Registered().push_back(this); }

void WorldRenderable::OnDisable() { std::erase(Registered(), this); }

// This is the live list, across all worlds: enabling or disabling a renderable while walking it
// invalidates the iterators.
const std::vector<WorldRenderable*>& WorldRenderable::AllEnabled() { return Registered(); }

glm::vec3 WorldRenderable::SortPoint() const { return OwnerNode().Position(); }

Rgba8 WorldRenderable::TintedColor(Color color) const {
  Color tint = _material.Tint();
  // Channels multiply, alpha included: alpha 0.5 under a tint of 0.5 gives 0.25.
  return Rgba8::From({color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a});
}

}  // namespace orvik::platform
