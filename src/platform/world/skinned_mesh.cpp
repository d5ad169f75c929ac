#include "platform/world/skinned_mesh.h"

#include "platform/canvas/canvas_resources.h"
#include "platform/image/sprite_atlas.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::platform {

void SkinnedMeshRenderer::Describe(Fields<SkinnedMeshRenderer>& f) {
  f.Optional("mesh", &SkinnedMeshRenderer::mesh)
      .Optional("bones", &SkinnedMeshRenderer::bones)
      .Optional("updateWhenOffscreen", &SkinnedMeshRenderer::updateWhenOffscreen)
      .Optional("size", &SkinnedMeshRenderer::size)
      .Optional("center", &SkinnedMeshRenderer::center)
      .Optional("color", &SkinnedMeshRenderer::color)
      .Optional("sprite", &SkinnedMeshRenderer::sprite);
}

// Falls back to the component's own node both when the list is empty and when its first reference
// yields no node.
const Node& SkinnedMeshRenderer::RootBone() const {
  const Node* bone = bones.empty() ? nullptr : bones.front().Get();
  return bone != nullptr ? *bone : OwnerNode();
}

// Rebuilds the box only when size or center differs from the values it was made with, so code may
// write those public fields directly. The returned reference shows the new box after a rebuild.
const SolidMesh& SkinnedMeshRenderer::StandIn() const {
  if (_madeSize != size || _madeCenter != center) {
    _standIn = SolidMesh::Box(size, center);
    _madeSize = size;
    _madeCenter = center;
  }
  return _standIn;
}

std::vector<glm::vec3> SkinnedMeshRenderer::WorldVertices() const {
  const glm::mat4& m = RootBone().LocalToWorld();
  std::vector<glm::vec3> vertices;
  for (glm::vec3 p : StandIn().positions) vertices.emplace_back(m * glm::vec4(p, 1));
  return vertices;
}

void SkinnedMeshRenderer::Append(DrawList& list, double seconds) {
  // Without a camera, looks along +z orthographically from 1000 units in front of the shape's
  // centre.
  Viewer front{SortPoint() - glm::vec3(0, 0, 1000), {0, 0, 1}, true};
  AppendSeen(list, seconds, front);
}

void SkinnedMeshRenderer::AppendSeen(DrawList& list, double seconds, const Viewer& viewer) {
  // Only a size of zero on all three axes draws nothing; a box flat on one axis still goes on.
  if (size.x == 0 && size.y == 0 && size.z == 0) return;
  Color tint = GetMaterial().Tint();
  Color drawn{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
  if (sprite.empty()) {
    AppendSolid(list, StandIn(), RootBone().LocalToWorld(), viewer, drawn, GetMaterial(), seconds);
    return;
  }
  // Searches by name only when the name changes, not on every draw.
  if (_lookedSprite != sprite) {
    _lookedSprite = sprite;
    _sprite = CanvasResources::Shared().FindSprite(sprite);
  }
  const glm::mat4& m = RootBone().LocalToWorld();
  const glm::vec3 lo = center - size * 0.5F;
  const glm::vec3 hi = center + size * 0.5F;
  // Both corners of a side share lo.z, the face towards -z: with center z 0 and size z 2 the quad
  // lies at local z -1.
  auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, lo.z, 1)); };
  // With no sprite found the quad is still added, untextured and with the full 0 to 1 range.
  Rect uv = _sprite != nullptr ? _sprite->uv : Rect{0, 0, 1, 1};
  Vertex v;
  v.color = TintedColor(color);
  v.effect = GetMaterial().EffectAt(seconds);
  Vertex bl = v, br = v, tr = v, tl = v;
  bl.position = at(lo.x, lo.y);
  bl.uv = {uv.x, uv.y};
  br.position = at(hi.x, lo.y);
  br.uv = {uv.x + uv.width, uv.y};
  tr.position = at(hi.x, hi.y);
  tr.uv = {uv.x + uv.width, uv.y + uv.height};
  tl.position = at(lo.x, hi.y);
  tl.uv = {uv.x, uv.y + uv.height};
  list.AddQuad(_sprite != nullptr ? _sprite->texture : nullptr, GetMaterial().Blend(), bl, br, tr, tl);
}

glm::vec3 SkinnedMeshRenderer::SortPoint() const {
  return glm::vec3(RootBone().LocalToWorld() * glm::vec4(center, 1));
}

std::optional<Bounds> SkinnedMeshRenderer::WorldBounds() const {
  return SolidBounds(StandIn(), RootBone().LocalToWorld());
}

}  // namespace orvik::platform
