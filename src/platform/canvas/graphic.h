#pragma once

#include <cstdint>
#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "platform/canvas/canvas_fields.h"
#include "platform/canvas/draw_look.h"
#include "platform/render/color.h"
#include "platform/render/draw_list.h"
#include "platform/render/vertex.h"
#include "platform/scene/component.h"
#include "platform/text/text_mesh.h"

namespace orvik::platform {

class Canvas;
class RectTransform;

// The triangles of a graphic, one mesh for each texture it draws with.
using GraphicMesh = TextMesh;

// A component on the graphic's node that changes its triangles after they are built (shadows,
// gradients, skews). It is applied to every texture's mesh, in the node's own space.
class IMeshModifier {
 public:
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(Mesh& mesh) = 0;
};

// Something the canvas draws on a node's rectangle, and that pointers can hit. Subclasses build
// their triangles in PopulateMesh; the canvas keeps them until SetVerticesDirty says they changed.
class Graphic : public Component {
 public:
  Color GetColor() const { return _color; }
  void SetColor(Color color);
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool target) { _raycastTarget = target; }
  BlendMode Blend() const { return _blend; }
  void SetBlend(BlendMode blend);
  // A fade of the graphic's own, 0 to 1, multiplied with its colour's alpha and its groups' when drawn.
  float RenderAlpha() const { return _renderAlpha; }
  void SetRenderAlpha(float alpha);
  // 0 keeps the colours, 1 is fully grey.
  float Desaturate() const { return _desaturate; }
  void SetDesaturate(float amount);
  // A soft mask over the graphic (its texture coordinates mapped onto the mask's), or none.
  const DrawMask* Mask() const { return _mask ? &*_mask : nullptr; }
  void SetMask(std::optional<DrawMask> mask);

  RectTransform& Rectangle() const;
  // The canvas that draws this graphic, or null outside one.
  Canvas* OwnerCanvas() const;
  // The canvas's reference units to screen pixels.
  float CanvasScale() const;

  // The triangles must be built again before the next draw.
  void SetVerticesDirty();
  bool VerticesDirty() const { return _dirty; }
  // The triangles in the node's own space, rebuilt when dirty, mesh modifiers applied.
  const GraphicMesh& LocalMesh();
  std::uint64_t MeshVersion() const { return _version; }

  // Whether a point in the node's own space, inside its rectangle, hits the graphic.
  virtual bool HitTest(glm::vec2 /*local*/) const { return true; }

  // The canvas's copy of the mesh in world space, with the group alpha and the look of the nodes
  // above applied; rebuilt when the mesh, the node's placement, the alpha or the look changed. True
  // when it was rebuilt.
  bool UpdateWorldMesh(float alpha, const DrawLook& look = {});
  const GraphicMesh& WorldMesh() const { return _world; }

  void OnEnable() override;
  void OnDisable() override;
  void OnRectChanged() override;
  void OnParentChanged() override;

  static void Describe(Fields<Graphic>& f);

 protected:
  // Builds the triangles in the node's own space; the default fills the rectangle with the colour.
  virtual void PopulateMesh(GraphicMesh& out);
  VertexEffect Effect() const;

 private:
  Color _color = colors::White;
  bool _raycastTarget = true;
  BlendMode _blend = BlendMode::Alpha;
  float _desaturate = 0;
  std::optional<DrawMask> _mask;
  float _renderAlpha = 1;

  bool _dirty = true;
  std::uint64_t _version = 0;
  GraphicMesh _local;
  GraphicMesh _world;
  glm::mat4 _worldMatrix{0.0F};
  float _worldAlpha = -1;
  DrawLook _worldLook;
  std::uint64_t _worldVersion = UINT64_MAX;
  mutable Canvas* _canvas = nullptr;
  mutable bool _canvasKnown = false;
};

}  // namespace orvik::platform
