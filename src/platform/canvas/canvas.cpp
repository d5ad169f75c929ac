/*
 * Ties canvases, groups and masks to the rectangle of their node, and answers questions that
 * depend on a node's ancestors. Each writes itself into the RectTransform when enabled and
 * withdraws when disabled; CanvasSystem's walk reads them there. Mode, scale and text limits come
 * from the topmost canvas, so values set on a nested one go unread while it is nested. Before
 * layout, CanvasSystem picks a scale and hands it to FitScreen, which stores it for ScaleFactor.
 */
#include "platform/canvas/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"

namespace orvik::platform {
namespace {

// The pointers are not owned: OnEnable adds one, OnDisable erases it. The order counts, as
// CanvasSystem's stable sort keeps it among canvases of equal sort order.
std::vector<Canvas*>& EnabledCanvases() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

}  // namespace

Canvas* Canvas::ParentCanvas() const {
  for (Node* n = OwnerNode().Parent(); n != nullptr; n = n->Parent()) {
    if (auto* canvas = n->GetComponent<Canvas>(); canvas != nullptr && canvas->Enabled()) return canvas;
  }
  return nullptr;
}

Canvas* Canvas::RootCanvas() {
  Canvas* root = this;
  while (Canvas* up = root->ParentCanvas()) root = up;
  return root;
}

CanvasRenderMode Canvas::RenderMode() const {
  const Canvas* root = this;
  while (const Canvas* up = root->ParentCanvas()) root = up;
  return root->_renderMode;
}

float Canvas::ScaleFactor() const {
  const Canvas* root = this;
  while (const Canvas* up = root->ParentCanvas()) root = up;
  // Describe binds this field directly, past the setter's check, so a zero or negative value is
  // caught here and counts as 1.
  if (root->_renderMode == CanvasRenderMode::World)
    return root->_worldPixelsPerUnit > 0 ? root->_worldPixelsPerUnit : 1;
  return root->_scale;
}

float Canvas::LeastTextSize() const {
  const Canvas* root = this;
  while (const Canvas* up = root->ParentCanvas()) root = up;
  return root->_leastTextSize;
}

float Canvas::LeastRunningTextSize() const {
  const Canvas* root = this;
  while (const Canvas* up = root->ParentCanvas()) root = up;
  return root->_leastRunningTextSize;
}

void Canvas::FitScreen(glm::vec2 size, float scale) {
  if (!(scale > 0)) scale = 1;
  _scale = scale;
  Node& node = OwnerNode();
  RectTransform& rect = RectTransform::Of(node);
  glm::vec2 units = size / scale;
  // The anchors and the size first: setting them places the rectangle again by its parent's, which
  // would move a canvas under a rectangle of its own off the screen until the next frame.
  if (rect.SizeDelta() != units || rect.AnchorMin() != rect.AnchorMax()) {
    rect.SetAnchors(glm::vec2(0.5F), glm::vec2(0.5F));
    rect.SetSizeDelta(units);
  }
  // A 2560 by 1440 screen at scale 2 is 1280 by 720 units; with a centred pivot the node goes to
  // (1280, 720), which puts the rectangle's corner at the origin.
  glm::vec3 wanted{size * rect.Pivot(), node.LocalPosition().z};
  if (node.LocalPosition() != wanted) node.SetLocalPosition(wanted);
  if (node.LocalScale() != glm::vec3(scale, scale, 1)) node.SetLocalScale({scale, scale, 1});
}

const std::vector<Canvas*>& Canvas::AllEnabled() { return EnabledCanvases(); }

void Canvas::Awake() { RectTransform::Of(OwnerNode()).SetNodeCanvas(this); }

void Canvas::OnEnable() {
  RectTransform::Of(OwnerNode()).SetNodeCanvas(this);
  EnabledCanvases().push_back(this);
  _built.valid = false;
}

void Canvas::OnDisable() {
  std::erase(EnabledCanvases(), this);
  // Clears the slot only while it still holds this canvas, so another that has taken it since
  // stays registered.
  if (RectTransform* rect = RectTransform::Find(OwnerNode()); rect != nullptr && rect->NodeCanvas() == this)
    rect->SetNodeCanvas(nullptr);
}

void Canvas::OnParentChanged() { _built.valid = false; }

void Canvas::Describe(Fields<Canvas>& f) {
  f.Optional("sortOrder", &Canvas::_sortOrder)
      .Optional("overrideSorting", &Canvas::_overrideSorting)
      .Optional("renderMode", &Canvas::_renderMode)
      .Optional("pixelsPerUnit", &Canvas::_worldPixelsPerUnit);
}

float CanvasScaler::ScaleFor(glm::vec2 size) const {
  if (size.x <= 0 || size.y <= 0) return 1;
  glm::vec2 reference = _reference;
  // The reference turns with the screen.
  if ((size.y > size.x) != (reference.y > reference.x)) reference = {reference.y, reference.x};
  if (reference.x <= 0 || reference.y <= 0) return 1;
  float match = _match;
  // Resolved before the clamp, which would turn a negative match into 0, the width. A 2560 by 1080
  // screen takes 1 here, giving 1080 / 720 = 1.5.
  if (match < 0) match = size.x >= size.y ? 1.0F : 0.0F;
  match = std::clamp(match, 0.0F, 1.0F);
  double w = std::log2(size.x / reference.x);
  double h = std::log2(size.y / reference.y);
  // Blending logarithms gives a weighted geometric mean: 2560 by 720 at match 0.5 has w = 1 and h
  // = 0, so the scale is about 1.41, between 2 and 1.
  return static_cast<float>(std::exp2(w + (h - w) * match));
}

void CanvasScaler::Describe(Fields<CanvasScaler>& f) {
  f.Optional("reference", &CanvasScaler::_reference).Optional("match", &CanvasScaler::_match);
}

void CanvasGroup::SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0F, 1.0F); }

bool CanvasGroup::AllowsInteraction(const Node& node) {
  for (const Node* n = &node; n != nullptr; n = n->Parent()) {
    for (CanvasGroup* group : n->GetComponents<CanvasGroup>()) {
      if (!group->IsActiveAndEnabled()) continue;
      // Tested before the ignore flag: a group that ignores its parents still blocks its own
      // subtree when not interactable.
      if (!group->_interactable) return false;
      if (group->_ignoreParentGroups) return true;
    }
  }
  return true;
}

void CanvasGroup::OnEnable() { RectTransform::Of(OwnerNode()).SetNodeGroup(this); }

void CanvasGroup::OnDisable() {
  if (RectTransform* rect = RectTransform::Find(OwnerNode()); rect != nullptr && rect->NodeGroup() == this)
    rect->SetNodeGroup(nullptr);
}

void CanvasGroup::Describe(Fields<CanvasGroup>& f) {
  f.Optional("alpha", &CanvasGroup::_alpha)
      .Optional("interactable", &CanvasGroup::_interactable)
      .Optional("blocksRaycasts", &CanvasGroup::_blocksRaycasts)
      .Optional("ignoreParentGroups", &CanvasGroup::_ignoreParentGroups);
}

void RectMask::OnEnable() { RectTransform::Of(OwnerNode()).SetNodeMask(this); }

void RectMask::OnDisable() {
  if (RectTransform* rect = RectTransform::Find(OwnerNode()); rect != nullptr && rect->NodeMask() == this)
    rect->SetNodeMask(nullptr);
}

}  // namespace orvik::platform
