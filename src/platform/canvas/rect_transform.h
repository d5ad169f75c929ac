#pragma once

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/canvas/draw_look.h"
#include "platform/render/geometry.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"

namespace orvik::platform {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask;

enum class RectAxis : std::uint8_t { Horizontal = 0, Vertical = 1 };
enum class RectEdge : std::uint8_t { Left, Right, Top, Bottom };

// The 2D rectangle of a canvas node: anchors in the parent's rectangle, a pivot, a size and an offset.
// It places its node (the local x and y) and tells the node's components when it changes. Units are
// the canvas's reference pixels; y grows upwards.
class RectTransform final : public Component {
 public:
  // The node's rectangle, added when it has none.
  static RectTransform& Of(Node& node);
  // The node's rectangle, or null.
  static RectTransform* Find(const Node& node);

  glm::vec2 AnchorMin() const { return _anchorMin; }
  glm::vec2 AnchorMax() const { return _anchorMax; }
  glm::vec2 Pivot() const { return _pivot; }
  // The pivot's offset from the point the anchors give it.
  glm::vec2 AnchoredPosition() const { return _anchoredPosition; }
  // The size beyond the distance between the anchors (the size itself when the anchors meet).
  glm::vec2 SizeDelta() const { return _sizeDelta; }
  void SetAnchorMin(glm::vec2 anchor);
  void SetAnchorMax(glm::vec2 anchor);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 pivot);
  void SetAnchoredPosition(glm::vec2 position);
  void SetSizeDelta(glm::vec2 delta);
  // The corners' offsets from their anchors.
  glm::vec2 OffsetMin() const;
  glm::vec2 OffsetMax() const;
  void SetOffsets(glm::vec2 min, glm::vec2 max);

  // The rectangle in the node's own space, whose origin is the pivot.
  const Rect& LocalRect() const;
  glm::vec2 Size() const { return LocalRect().Size(); }
  // Sets the size along an axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);
  void SetSize(glm::vec2 size);
  // Anchors the rectangle to one edge of the parent, `inset` from it, with the given size.
  void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

  // The corners in world space, counter-clockwise from the bottom left.
  std::array<glm::vec3, 4> WorldCorners() const;
  // The smallest world-space axis-aligned rectangle that holds the corners.
  Rect WorldBounds() const;
  // A world point in the node's own space (the plane z = 0).
  glm::vec2 WorldToLocal(glm::vec2 world) const;
  bool ContainsWorldPoint(glm::vec2 world) const;

  // Recomputes the rectangle from the parent's and places the node; children follow when it changed.
  void Refresh();

  // What the canvas found on this node, kept here so that its walks need no lookups.
  Graphic* NodeGraphic() const { return _graphic; }
  RectMask* NodeMask() const { return _mask; }
  CanvasGroup* NodeGroup() const { return _group; }
  Canvas* NodeCanvas() const { return _canvas; }
  void SetNodeGraphic(Graphic* graphic) { _graphic = graphic; }
  void SetNodeMask(RectMask* mask) { _mask = mask; }
  void SetNodeGroup(CanvasGroup* group) { _group = group; }
  void SetNodeCanvas(Canvas* canvas) { _canvas = canvas; }
  // The look the canvas lays over this node and everything under it (a disabled widget's).
  const DrawLook& Look() const { return _look; }
  void SetLook(const DrawLook& look) { _look = look; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override;
  void OnChildrenChanged() override;
  void OnDestroy() override;

  // anchor ("stretch", "top", "top-left", "center", "bottom-stretch", ...), anchorMin, anchorMax,
  // pivot, pos, size, width, height and inset ("all" or "left, right, top, bottom").
  static void Describe(Fields<RectTransform>& f);

 private:
  void Attach();
  void Compute(bool cascade);

  glm::vec2 _anchorMin{0.5F};
  glm::vec2 _anchorMax{0.5F};
  glm::vec2 _pivot{0.5F};
  glm::vec2 _anchoredPosition{0.0F};
  glm::vec2 _sizeDelta{100.0F};
  mutable Rect _rect;
  mutable bool _computed = false;
  bool _inRefresh = false;

  Graphic* _graphic = nullptr;
  RectMask* _mask = nullptr;
  CanvasGroup* _group = nullptr;
  Canvas* _canvas = nullptr;
  DrawLook _look;
};

}  // namespace orvik::platform
