/*
 * Keeps a graphic's triangles in two cached stages. LocalMesh rebuilds the node-space mesh once a
 * setter or lifecycle hook has marked it dirty, running PopulateMesh and then the node's
 * modifiers, and raises _version. UpdateWorldMesh compares that version, the node's matrix, the
 * alpha and the look with those of its last rebuild, and writes the world copy when one of them
 * differs. That copy is always made from the local mesh, so fades and tints do not add up from
 * frame to frame.
 */
#include "platform/canvas/graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/canvas.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"

namespace orvik::platform {

void Graphic::SetColor(Color color) {
  if (color == _color) return;
  _color = color;
  SetVerticesDirty();
}

void Graphic::SetBlend(BlendMode blend) {
  if (blend == _blend) return;
  _blend = blend;
  SetVerticesDirty();
}

void Graphic::SetMask(std::optional<DrawMask> mask) {
  if (mask == _mask) return;
  _mask = mask;
  SetVerticesDirty();
}

void Graphic::SetDesaturate(float amount) {
  amount = std::clamp(amount, 0.0F, 1.0F);
  if (amount == _desaturate) return;
  _desaturate = amount;
  SetVerticesDirty();
}

RectTransform& Graphic::Rectangle() const { return RectTransform::Of(OwnerNode()); }

Canvas* Graphic::OwnerCanvas() const {
  // The flag is kept apart from the pointer because null is a real answer: a graphic outside a
  // canvas must not search its parents on every call.
  if (!_canvasKnown) {
    _canvas = OwnerNode().GetComponentInParent<Canvas>(Search::IncludeInactive);
    _canvasKnown = true;
  }
  return _canvas;
}

float Graphic::CanvasScale() const {
  Canvas* canvas = OwnerCanvas();
  return canvas != nullptr ? canvas->ScaleFactor() : 1.0F;
}

void Graphic::SetVerticesDirty() { _dirty = true; }

VertexEffect Graphic::Effect() const {
  VertexEffect effect;
  // Half grey gives 127.5, which lround takes away from zero to 128.
  effect.desaturate = static_cast<uint8_t>(std::lround(_desaturate * 255));
  return effect;
}

const GraphicMesh& Graphic::LocalMesh() {
  if (!_dirty) return _local;
  // Cleared before the build, so a SetVerticesDirty made by PopulateMesh or a modifier stands and
  // the next call builds again.
  _dirty = false;
  ++_version;
  _local.Clear();
  PopulateMesh(_local);
  std::vector<IMeshModifier*> modifiers = OwnerNode().GetComponents<IMeshModifier>();
  // Each modifier goes over all the parts before the next one starts, so a later one works on what
  // an earlier one left.
  for (IMeshModifier* modifier : modifiers) {
    auto* component = dynamic_cast<Component*>(modifier);
    if (component != nullptr && !component->IsActiveAndEnabled()) continue;
    for (auto& part : _local.parts) modifier->ModifyMesh(part.mesh);
  }
  return _local;
}

void Graphic::PopulateMesh(GraphicMesh& out) {
  const platform::Rect& r = Rectangle().LocalRect();
  if (r.Empty()) return;
  Vertex v;
  v.color = Rgba8::From(_color);
  v.effect = Effect();
  auto at = [&](float x, float y) {
    Vertex c = v;
    c.position = {x, y, 0};
    return c;
  };
  out.For(nullptr).AddQuad(at(r.x, r.y), at(r.Right(), r.y), at(r.Right(), r.Top()), at(r.x, r.Top()));
}

void Graphic::SetRenderAlpha(float alpha) { _renderAlpha = std::clamp(alpha, 0.0F, 1.0F); }

bool Graphic::UpdateWorldMesh(float alpha, const DrawLook& look) {
  alpha *= _renderAlpha;
  // Must come before the comparison below, as a rebuild in here is what moves _version.
  const GraphicMesh& local = LocalMesh();
  const glm::mat4& matrix = OwnerNode().LocalToWorld();
  if (_worldVersion == _version && _worldAlpha == alpha && _worldMatrix == matrix && _worldLook == look)
    return false;
  _worldVersion = _version;
  _worldAlpha = alpha;
  _worldMatrix = matrix;
  _worldLook = look;
  bool plain = look.Plain();
  auto grey = static_cast<uint8_t>(std::lround(std::clamp(look.desaturate, 0.0F, 1.0F) * 255));
  float brightness = std::clamp(look.brightness, 0.0F, 1.0F);
  auto darken = [brightness](uint8_t c) { return static_cast<uint8_t>(std::lround(c * brightness)); };
  _world.parts.resize(local.parts.size());
  for (std::size_t i = 0; i < local.parts.size(); ++i) {
    const Mesh& from = local.parts[i].mesh;
    GraphicMesh::Part& to = _world.parts[i];
    to.texture = local.parts[i].texture;
    to.mesh.indices = from.indices;
    to.mesh.vertices.resize(from.vertices.size());
    for (std::size_t k = 0; k < from.vertices.size(); ++k) {
      Vertex v = from.vertices[k];
      glm::vec4 p = matrix * glm::vec4(v.position, 1.0F);
      v.position = glm::vec3(p);
      if (alpha < 1) v.color.a = static_cast<uint8_t>(std::lround(v.color.a * std::clamp(alpha, 0.0F, 1.0F)));
      if (!plain) {
        // The stronger grey wins and the two are not summed: a vertex at 128 under a look of 0.25
        // (64) stays at 128.
        v.effect.desaturate = std::max(v.effect.desaturate, grey);
        v.color.r = darken(v.color.r);
        v.color.g = darken(v.color.g);
        v.color.b = darken(v.color.b);
      }
      to.mesh.vertices[k] = v;
    }
  }
  return true;
}

void Graphic::OnEnable() {
  RectTransform::Of(OwnerNode()).SetNodeGraphic(this);
  _canvasKnown = false;
  SetVerticesDirty();
}

void Graphic::OnDisable() {
  if (RectTransform* rect = RectTransform::Find(OwnerNode())) {
    // Another graphic may have registered itself on the node since, and its registration must
    // stay.
    if (rect->NodeGraphic() == this) rect->SetNodeGraphic(nullptr);
  }
}

void Graphic::OnRectChanged() { SetVerticesDirty(); }

void Graphic::OnParentChanged() {
  _canvasKnown = false;
  SetVerticesDirty();
}

void Graphic::Describe(Fields<Graphic>& f) {
  f.Optional("color", &Graphic::_color)
      .Optional("raycastTarget", &Graphic::_raycastTarget)
      .Optional("blend", &Graphic::_blend)
      .Optional("desaturate", &Graphic::_desaturate);
}

}  // namespace orvik::platform
