/*
 * Builds box and plane meshes and draws them as flat-shaded triangles, with lighting worked out on
 * the CPU. AppendSolid moves the corners to world space, drops faces turned away from the viewer,
 * shades the rest and adds them to the draw list from far to near. ShapeRenderer caches its mesh
 * and passes it on with its node's transform, and SolidBounds measures the same corners for
 * bounds.
 */
#include "platform/world/solid_mesh.h"

#include <algorithm>
#include <array>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/render/draw_list.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::platform {

// The order of the corners is fixed by their bits (1 for +x, 2 for +y, 4 for +z), and the index
// list depends on it: the -x face uses 0, 4, 6 and 2, the corners with bit 1 clear.
SolidMesh SolidMesh::Box(glm::vec3 size, glm::vec3 center) {
  glm::vec3 h = glm::abs(size) * 0.5F;
  SolidMesh mesh;
  for (int corner = 0; corner < 8; ++corner)
    mesh.positions.push_back(center + glm::vec3((corner & 1) != 0 ? h.x : -h.x,
                                                (corner & 2) != 0 ? h.y : -h.y,
                                                (corner & 4) != 0 ? h.z : -h.z));
  // Two triangles a face, counter-clockwise from outside: -x, +x, -y, +y, -z, +z.
  mesh.indices = {0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5, 0, 1, 5, 0, 5, 4,
                  2, 6, 7, 2, 7, 3, 0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6};
  return mesh;
}

// Lies in the local xz plane, with size.y measured along z. The winding gives a single side whose
// normal is +y.
SolidMesh SolidMesh::Plane(glm::vec2 size, glm::vec3 center) {
  glm::vec2 h = glm::abs(size) * 0.5F;
  SolidMesh mesh;
  mesh.positions = {center + glm::vec3(-h.x, 0, -h.y), center + glm::vec3(h.x, 0, -h.y),
                    center + glm::vec3(h.x, 0, h.y), center + glm::vec3(-h.x, 0, h.y)};
  mesh.indices = {0, 3, 2, 0, 2, 1};
  return mesh;
}

namespace {

// A visible triangle waiting to be sorted. It refers to the mesh's indices by position, so it
// means something only within the AppendSolid call that made it.
struct Face {
  float depth;
  std::uint32_t first;  // index of the face's first corner in the mesh's indices
  float shade;
};

// Kept between calls so that drawing a frame allocates nothing once warm.
thread_local std::vector<glm::vec3> tWorld;
thread_local std::vector<Face> tFaces;

}  // namespace

void AppendSolid(DrawList& list, const SolidMesh& mesh, const glm::mat4& toWorld, const Viewer& viewer,
                 Color color, const Material& material, double seconds, const SolidLighting& lighting) {
  tWorld.clear();
  for (glm::vec3 p : mesh.positions) tWorld.emplace_back(toWorld * glm::vec4(p, 1));
  glm::vec3 toLight = -lighting.direction;
  // A zero direction is left as it is; every face then gets the ambient share alone.
  if (glm::length(toLight) > 0) toLight = glm::normalize(toLight);
  tFaces.clear();
  // Adding 2 to the index, rather than taking 2 from the unsigned size, is safe for an empty list
  // and leaves out an incomplete last triangle.
  for (std::uint32_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    glm::vec3 a = tWorld[mesh.indices[i]], b = tWorld[mesh.indices[i + 1]], c = tWorld[mesh.indices[i + 2]];
    glm::vec3 normal = glm::cross(b - a, c - a);
    float area = glm::length(normal);
    // The length is twice the triangle's area. Skipping zero avoids dividing by it and drops the
    // collapsed sides of a flat box.
    if (area <= 0) continue;
    normal /= area;
    glm::vec3 middle = (a + b + c) / 3.0F;
    if (!viewer.Faces(middle, normal)) continue;
    // An orthographic view measures depth along its direction; a perspective one uses the distance
    // from the eye to the triangle's middle.
    float depth = viewer.orthographic ? glm::dot(middle - viewer.eye, viewer.forward)
                                      : glm::length(middle - viewer.eye);
    float lit = std::max(0.0F, glm::dot(normal, toLight));
    // Ambient is the floor and light fills the rest: ambient 0.4 and lit 0.5 give 0.4 + 0.6 * 0.5
    // = 0.7.
    tFaces.push_back({depth, i, lighting.ambient + (1 - lighting.ambient) * lit});
  }
  // Far to near, so that nearer faces of a shape that is not convex cover the farther ones.
  std::stable_sort(tFaces.begin(), tFaces.end(),
                   [](const Face& x, const Face& y) { return x.depth > y.depth; });
  VertexEffect effect = material.EffectAt(seconds);
  // Emission shines whatever the light: it is added after the shading.
  Color glow{0, 0, 0, 0};
  if (material.IsKeywordEnabled(Material::EmissionKeyword))
    glow = material.GetColor(Material::EmissionColorId(), glow);
  for (const Face& face : tFaces) {
    // The glow's alpha acts as its strength. A channel of 0.8 at shade 0.5 with a glow of 0.9 at
    // alpha 1 reaches 1.3 and is capped at 1; the shape's own alpha is left alone.
    Color shaded{std::min(1.0F, color.r * face.shade + glow.r * glow.a),
                 std::min(1.0F, color.g * face.shade + glow.g * glow.a),
                 std::min(1.0F, color.b * face.shade + glow.b * glow.a), color.a};
    // Each face gets its own three vertices, because a corner shared by several faces needs a
    // different colour in each.
    std::array<Vertex, 3> corners;
    for (int k = 0; k < 3; ++k) {
      corners[k].position = tWorld[mesh.indices[face.first + k]];
      corners[k].color = Rgba8::From(shaded);
      corners[k].effect = effect;
    }
    static constexpr std::array<std::uint32_t, 3> kTriangle{0, 1, 2};
    list.AddTriangles(nullptr, material.Blend(), corners, kTriangle);
  }
}

Bounds SolidBounds(const SolidMesh& mesh, const glm::mat4& toWorld) {
  // With no corners the loop would leave lo above hi, so an empty mesh gives a box of no size at
  // the transform's origin.
  if (mesh.positions.empty()) return Bounds{glm::vec3(toWorld[3]), glm::vec3(0)};
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (glm::vec3 p : mesh.positions) {
    glm::vec3 w(toWorld * glm::vec4(p, 1));
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
  return Bounds::FromCorners(lo, hi);
}

void ShapeRenderer::Describe(Fields<ShapeRenderer>& f) {
  f.Optional("shape", &ShapeRenderer::shape)
      .Optional("size", &ShapeRenderer::size)
      .Optional("center", &ShapeRenderer::center)
      .Optional("color", &ShapeRenderer::color);
}

// Compares the public fields with the values last built from, so they can be changed freely
// between draws. A plane takes its extent from size.x and size.z.
const SolidMesh& ShapeRenderer::Mesh() const {
  if (_madeShape != shape || _madeSize != size || _madeCenter != center) {
    _mesh = shape == SolidShape::Plane ? SolidMesh::Plane({size.x, size.z}, center)
                                       : SolidMesh::Box(size, center);
    _madeShape = shape;
    _madeSize = size;
    _madeCenter = center;
  }
  return _mesh;
}

void ShapeRenderer::Append(DrawList& list, double seconds) {
  // Without a camera to turn from, every face is drawn as if seen from in front.
  Viewer front{SortPoint() - glm::vec3(0, 0, 1000), {0, 0, 1}, true};
  AppendSeen(list, seconds, front);
}

void ShapeRenderer::AppendSeen(DrawList& list, double seconds, const Viewer& viewer) {
  Color tint = GetMaterial().Tint();
  // Multiplies channel by channel, alpha included, so a white tint leaves the shape's colour
  // unchanged.
  Color drawn{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
  AppendSolid(list, Mesh(), OwnerNode().LocalToWorld(), viewer, drawn, GetMaterial(), seconds, lighting);
}

// The shape's centre in world space, so an offset center moves the sorting position along with the
// mesh.
glm::vec3 ShapeRenderer::SortPoint() const {
  return glm::vec3(OwnerNode().LocalToWorld() * glm::vec4(center, 1));
}

std::optional<Bounds> ShapeRenderer::WorldBounds() const {
  return SolidBounds(Mesh(), OwnerNode().LocalToWorld());
}

}  // namespace orvik::platform
