#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "generic/enums/enums.h"
#include "platform/render/color.h"
#include "platform/world/world_renderable.h"

namespace orvik::platform {

template <class T>
class Fields;

// A closed or open surface of flat triangles, counter-clockwise seen from outside, in a node's space.
struct SolidMesh {
  std::vector<glm::vec3> positions;
  std::vector<std::uint32_t> indices;

  // A box of `size` round `center`.
  static SolidMesh Box(glm::vec3 size, glm::vec3 center = glm::vec3(0));
  // A plane of `size` (x by z) round `center`, facing up (+y).
  static SolidMesh Plane(glm::vec2 size, glm::vec3 center = glm::vec3(0));
};

// How a solid is lit: the light comes along `direction`; a face turned fully away keeps `ambient`.
struct SolidLighting {
  glm::vec3 direction{-0.35F, -1, 0.55F};
  float ambient = 0.55F;
};

// Appends the faces of `mesh` placed by `toWorld` that the viewer sees, far to near, each flat-shaded.
void AppendSolid(DrawList& list, const SolidMesh& mesh, const glm::mat4& toWorld, const Viewer& viewer,
                 Color color, const Material& material, double seconds, const SolidLighting& lighting = {});

ORVIK_ENUM(SolidShape, std::uint8_t, Box = 0, Plane = 1)

// Draws a flat-shaded box or plane of `size` round `center` in its node's space; a plane uses x and z.
class ShapeRenderer final : public WorldRenderable {
 public:
  SolidShape shape = SolidShape::Box;
  glm::vec3 size{1};
  glm::vec3 center{0};
  Color color = colors::White;
  SolidLighting lighting;

  // The shape in the node's space, made again when shape, size or centre changed.
  const SolidMesh& Mesh() const;

  void Append(DrawList& list, double seconds) override;
  void AppendSeen(DrawList& list, double seconds, const Viewer& viewer) override;
  glm::vec3 SortPoint() const override;
  std::optional<Bounds> WorldBounds() const override;
  static void Describe(Fields<ShapeRenderer>& f);

 private:
  mutable SolidMesh _mesh;
  mutable SolidShape _madeShape = SolidShape::Box;
  mutable glm::vec3 _madeSize{-1};
  mutable glm::vec3 _madeCenter{0};
};

// The box in world space round `mesh` placed by `toWorld`.
Bounds SolidBounds(const SolidMesh& mesh, const glm::mat4& toWorld);

}  // namespace orvik::platform
