#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/materials/material_properties_list.h"
#include "platform/canvas/graphic.h"
#include "platform/render/material.h"
#include "platform/render/vertex.h"
#include "platform/templates/fields.h"

namespace orvik::gui {

// A mesh made elsewhere (or written in a layout as points and triangles), in canvas units.
struct UiMesh {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec2> uvs;
  std::vector<std::uint32_t> indices;
};

// Draws a fixed mesh in the node's space, as it stands.
class UIMeshRenderer final : public platform::Graphic {
 public:
  std::shared_ptr<const UiMesh> _mesh;
  void SetMesh(std::shared_ptr<const UiMesh> mesh);

 protected:
  void PopulateMesh(platform::GraphicMesh& out) override;
};

// Draws a mesh stretched over its rectangle (its bounding box in x and y onto the rectangle, depth
// kept), in the colour it had when the mesh was last built; its material comes from the material
// cache with the listed overrides.
class UiCustomMeshRenderer final : public platform::Graphic {
 public:
  bool _useCache = true;
  std::vector<glm::vec2> points;
  std::vector<std::int32_t> triangles;

  const std::shared_ptr<const UiMesh>& Mesh() const { return _mesh; }
  void SetMesh(std::shared_ptr<const UiMesh> mesh);
  platform::Material* material() const;
  void SetMaterial(platform::Material* material);
  engine::MaterialPropertiesList& CustomProperties() { return _customProperties; }
  // The material drawn with: from the cache once, and kept.
  platform::Material* DrawMaterial();
  void RebuildMesh();

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<UiCustomMeshRenderer>& f);

 protected:
  void PopulateMesh(platform::GraphicMesh& out) override;

 private:
  std::shared_ptr<const UiMesh> _mesh;
  engine::MaterialPropertiesList _customProperties;
  platform::Material* _customMaterial = nullptr;
  std::unique_ptr<platform::Material> _defaultMaterial;
  std::vector<glm::vec3> _positions;
  std::vector<std::uint32_t> _indices;
  std::vector<platform::Rgba8> _colors;
  std::vector<glm::vec2> _uvs;
  std::vector<glm::vec3> _vertsToDraw;
};

}  // namespace orvik::gui
