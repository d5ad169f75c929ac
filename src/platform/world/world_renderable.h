#pragma once

#include <cstdint>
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
  // The point whose distance from the camera orders the drawing.
  virtual glm::vec3 SortPoint() const;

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
  // The material's effects as a template sets them; negative leaves the material's own.
  float _desaturate = -1;
  float _blink = -1;
  float _blur = -1;
};

}  // namespace orvik::platform
