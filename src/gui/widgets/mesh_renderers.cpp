/*
 * Turns vertex lists into canvas geometry, either as given or stretched over a rectangle. Both
 * renderers clear the output and then hand their lists to the shared Emit. The stretching one
 * works on copies of its mesh: RebuildMesh fills the position, index, colour and uv lists
 * together, and PopulateMesh writes the stretched positions into a list that was sized there. A
 * new mesh therefore has to pass through RebuildMesh before it is drawn.
 */
#include "gui/widgets/mesh_renderers.h"

#include <algorithm>
#include <limits>

#include "engine/materials/material_cache.h"
#include "platform/canvas/rect_transform.h"
#include "platform/render/material.h"

namespace orvik::gui {
namespace {

// Indices are copied without an offset, so they are right only while `mesh` starts with no
// vertices. A missing uv becomes zero, a missing colour falls back to `color`, and one or two
// indices left after the last whole triple are dropped.
void Emit(const std::vector<glm::vec3>& positions, const std::vector<glm::vec2>& uvs,
          const std::vector<std::uint32_t>& indices, const std::vector<platform::Rgba8>* colors,
          platform::Rgba8 color, platform::VertexEffect effect, platform::Mesh& mesh) {
  mesh.vertices.reserve(positions.size());
  for (std::size_t i = 0; i < positions.size(); ++i) {
    platform::Vertex v;
    v.position = positions[i];
    v.uv = i < uvs.size() ? uvs[i] : glm::vec2(0);
    v.color = colors != nullptr && i < colors->size() ? (*colors)[i] : color;
    v.effect = effect;
    mesh.vertices.push_back(v);
  }
  // Triangles naming a vertex the mesh does not have are left out.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (indices[i] >= positions.size() || indices[i + 1] >= positions.size() ||
        indices[i + 2] >= positions.size()) {
      continue;
    }
    mesh.indices.insert(mesh.indices.end(), {indices[i], indices[i + 1], indices[i + 2]});
  }
}

}  // namespace

void UIMeshRenderer::SetMesh(std::shared_ptr<const UiMesh> mesh) {
  _mesh = std::move(mesh);
  SetVerticesDirty();
}

void UIMeshRenderer::PopulateMesh(platform::GraphicMesh& out) {
  out.Clear();
  if (!_mesh) return;
  Emit(_mesh->positions, _mesh->uvs, _mesh->indices, nullptr, platform::Rgba8::From(GetColor()), Effect(),
       out.For(nullptr));
}

void UiCustomMeshRenderer::SetMesh(std::shared_ptr<const UiMesh> mesh) {
  if (mesh == _mesh) return;
  _mesh = std::move(mesh);
  RebuildMesh();
}

// The fallback material is made on the first request that finds no base material, and this
// component owns it; the cast lets a const getter store it.
platform::Material* UiCustomMeshRenderer::material() const {
  if (platform::Material* base = _customProperties.Material()) return base;
  if (!_defaultMaterial)
    const_cast<UiCustomMeshRenderer*>(this)->_defaultMaterial = std::make_unique<platform::Material>();
  return _defaultMaterial.get();
}

void UiCustomMeshRenderer::SetMaterial(platform::Material* value) {
  _customProperties.SetMaterial(value);
  SetVerticesDirty();
}

platform::Material* UiCustomMeshRenderer::DrawMaterial() {
  platform::Material* base = material();
  if (!_useCache) return base;
  if (_customMaterial == nullptr) {
    _customMaterial =
        engine::MaterialCache::GetUIMaterial(base, base->Shader(), _customProperties.Properties());
  }
  return _customMaterial;
}

void UiCustomMeshRenderer::Awake() {
  // The layout's points count only when no mesh was set before. Negative indices become 0, so (0,
  // -1, 2) turns into (0, 0, 2).
  if (!_mesh && points.size() >= 3) {
    auto mesh = std::make_shared<UiMesh>();
    for (glm::vec2 p : points) mesh->positions.emplace_back(p, 0);
    for (std::int32_t i : triangles) mesh->indices.push_back(static_cast<std::uint32_t>(std::max(0, i)));
    _mesh = std::move(mesh);
  }
  RebuildMesh();
}

void UiCustomMeshRenderer::OnDestroy() {
  if (_customMaterial != nullptr && _customMaterial != _customProperties.Material()) {
    engine::MaterialCache::Release(_customMaterial);
  }
  // Cleared so that a second call releases nothing.
  _customMaterial = nullptr;
}

void UiCustomMeshRenderer::RebuildMesh() {
  _positions.clear();
  _indices.clear();
  _colors.clear();
  _uvs.clear();
  _vertsToDraw.clear();
  if (_mesh) {
    _positions = _mesh->positions;
    _indices = _mesh->indices;
    _colors.assign(_positions.size(), platform::Rgba8::From(GetColor()));
    _uvs = _mesh->uvs;
    // One slot per position, which PopulateMesh indexes without a check.
    _vertsToDraw.assign(_positions.size(), glm::vec3(0));
  }
  SetVerticesDirty();
}

void UiCustomMeshRenderer::PopulateMesh(platform::GraphicMesh& out) {
  out.Clear();
  if (!_mesh || _positions.empty()) return;
  // The bounds start inverted, so the first position sets both of them.
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const glm::vec3& p : _positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const platform::Rect& r = Rectangle().LocalRect();
  glm::vec2 extent{hi.x - lo.x, hi.y - lo.y};
  for (std::size_t i = 0; i < _positions.size(); ++i) {
    const glm::vec3& p = _positions[i];
    // A mesh that is flat along an axis lies on the rectangle's far edge there, as a full stretch
    // ends: nothing is divided by its zero size.
    float fx = extent.x != 0 ? (p.x - lo.x) / extent.x : 1.0F;
    float fy = extent.y != 0 ? (p.y - lo.y) / extent.y : 1.0F;
    // With mesh x running from -1 to 3, a vertex at 0 gives fx = 0.25; on a rectangle with x 10
    // and width 200 it lands at 60.
    _vertsToDraw[i] = {r.x + r.width * fx, r.y + r.height * fy, p.z};
  }
  Emit(_vertsToDraw, _uvs, _indices, &_colors, platform::Rgba8::From(GetColor()), Effect(), out.For(nullptr));
}

void UiCustomMeshRenderer::Describe(platform::Fields<UiCustomMeshRenderer>& f) {
  f.Optional("useCache", &UiCustomMeshRenderer::_useCache)
      .Optional("points", &UiCustomMeshRenderer::points)
      .Optional("triangles", &UiCustomMeshRenderer::triangles);
}

}  // namespace orvik::gui
