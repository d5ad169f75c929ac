#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/color.h"
#include "platform/render/draw_list.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace orvik::platform {

template <class T>
class Fields;

// An axis-aligned box in world space, by its centre and half-size.
struct Bounds {
  glm::vec3 center{0};
  glm::vec3 extents{0};

  static Bounds FromCorners(glm::vec3 min, glm::vec3 max) { return {(min + max) * 0.5F, (max - min) * 0.5F}; }
  glm::vec3 Min() const { return center - extents; }
  glm::vec3 Max() const { return center + extents; }
  // Grows the box to hold `other` as well.
  void Encapsulate(const Bounds& other);
  bool operator==(const Bounds&) const = default;
};

// Where the camera that draws stands: solid shapes turn away the faces it cannot see.
struct Viewer {
  glm::vec3 eye{0};
  glm::vec3 forward{0, 0, 1};
  bool orthographic = false;
  // Whether a face through `point` whose outside is `normal` faces the viewer.
  bool Faces(glm::vec3 point, glm::vec3 normal) const;
};

// Something drawn in the world: it appends its triangles, in world space, to a camera's draw list.
// Its material gives the blend mode, the tint and the effects (desaturate, blink, blur); cameras draw
// renderables by sorting order, then far to near.
class WorldRenderable : public Component {
 public:
  Material& GetMaterial() { return _material; }
  const Material& GetMaterial() const { return _material; }
  void SetMaterial(Material material) { _material = std::move(material); }
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }

  // Appends the triangles as they are at `seconds` (blinking depends on the time).
  virtual void Append(DrawList& list, double seconds) = 0;
  // The same for a camera at `viewer`; what is drawn alike from everywhere keeps `Append`.
  virtual void AppendSeen(DrawList& list, double seconds, const Viewer& viewer) {
    (void)viewer;
    Append(list, seconds);
  }
  // The point whose distance from the camera orders the drawing.
  virtual glm::vec3 SortPoint() const;
  // The box in world space round what it draws; none when it cannot tell.
  virtual std::optional<Bounds> WorldBounds() const { return std::nullopt; }
  // Whether soft drop shadows take it as a caster.
  bool CastsShadows() const { return _castShadows; }
  void SetCastsShadows(bool value) { _castShadows = value; }

  // Every enabled renderable of the process, in the order they were enabled.
  static const std::vector<WorldRenderable*>& AllEnabled();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  static void Describe(Fields<WorldRenderable>& f);

 protected:
  // The vertex colour of `color` under the material's tint.
  Rgba8 TintedColor(Color color) const;

 private:
  Material _material{"Sprites/Default"};
  std::string _shader;  // from a template; empty keeps the material
  int _sortingOrder = 0;
  bool _castShadows = true;
  // The material's effects as a template sets them; negative leaves the material's own.
  float _desaturate = -1;
  float _blink = -1;
  float _blur = -1;
};

}  // namespace orvik::platform
