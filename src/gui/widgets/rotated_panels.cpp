/*
 * Fits a turned panel to a root rectangle, holds nodes at a set world scale, and switches cached
 * graphics together. For the panel, a watcher component on the root's node reports size changes,
 * and the subscribed rotator then computes its own size again. The rotator needs its root set
 * before it is enabled, since without one both of its steps return at once.
 */
#include "gui/widgets/rotated_panels.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"

namespace orvik::gui {

void RectTransformRotatorRoot::OnRectChanged() {
  glm::vec2 size = platform::RectTransform::Of(OwnerNode()).Size();
  // The stored size starts at -1, so the first real size counts as a change, while a later call
  // with an equal size notifies nobody.
  if (size == _size) return;
  _size = size;
  TransformChanged.Dispatch();
}

void RectTransformRotator::Check() {
  platform::RectTransform* root = _root.Get();
  if (root == nullptr) return;
  platform::Node& node = root->OwnerNode();
  auto* watcher = node.GetComponent<RectTransformRotatorRoot>();
  if (watcher == nullptr) watcher = &node.AddComponent<RectTransformRotatorRoot>();
  // Removing the old subscription first leaves one per panel, however often the panel is enabled.
  watcher->TransformChanged.Unsubscribe(this, &RectTransformRotator::Resize);
  watcher->TransformChanged.Subscribe(this, &RectTransformRotator::Resize);
}

void RectTransformRotator::Resize() {
  platform::RectTransform* root = _root.Get();
  if (root == nullptr) return;
  platform::RectTransform& own = platform::RectTransform::Of(OwnerNode());
  OwnerNode().SetLocalEulerAngles({0, 0, _rotateDirection ? 90.0F : -90.0F});
  own.SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
  glm::vec2 size = root->Size();
  // With both anchors at one point the size delta is the size itself. A 1920 by 1080 root with
  // paddings of 10 gives 1060 by 1900, and the quarter turn lays that width along the root's
  // height.
  own.SetSizeDelta({size.y - 2 * _verticalPadding, size.x - 2 * _horizontalPadding});
}

void RectTransformRotator::Describe(platform::Fields<RectTransformRotator>& f) {
  f.Optional("_root", &RectTransformRotator::_root)
      .Optional("_horizontalPadding", &RectTransformRotator::_horizontalPadding)
      .Optional("_verticalPadding", &RectTransformRotator::_verticalPadding)
      .Optional("_rotateDirection", &RectTransformRotator::_rotateDirection);
}

void ReferenceScale::CorrectScale() {
  platform::Node& node = OwnerNode();
  glm::vec3 world = node.LossyScale();
  if (!std::isfinite(world.x) || !std::isfinite(world.y) || !std::isfinite(world.z) ||
      glm::length(world) < 1e-7F)
    return;
  glm::vec3 d = world - _referenceWorldScale;
  if (glm::dot(d, d) < 1e-10F) return;
  node.SetLocalScale(glm::vec3(1));
  // With the local scale at one, the world scale read here is that of the parents alone. A
  // reference of 1 under parents of 2 gives a local scale of 0.5.
  glm::vec3 parents = node.LossyScale();
  // A parent scaled to nothing along an axis leaves that axis as it is.
  glm::vec3 scale = glm::vec3(1);
  for (int i = 0; i < 3; ++i) scale[i] = parents[i] != 0 ? _referenceWorldScale[i] / parents[i] : 1;
  node.SetLocalScale(scale);
}

void ReferenceScale::Describe(platform::Fields<ReferenceScale>& f) {
  f.Optional("_referenceWorldScale", &ReferenceScale::_referenceWorldScale);
}

platform::RawImage* RawImageSlider::Raw() const { return OwnerNode().GetComponent<platform::RawImage>(); }

void RawImageSlider::Describe(platform::Fields<RawImageSlider>& f) {
  f.Optional("_xmin", &RawImageSlider::_xmin)
      .Optional("_xmax", &RawImageSlider::_xmax)
      .Optional("_ymin", &RawImageSlider::_ymin)
      .Optional("_ymax", &RawImageSlider::_ymax);
}

void ListExtensions::FillCache(std::vector<generic::Ref<platform::Graphic>>& list,
                               platform::Node& searchRoot) {
  list.clear();
  for (auto* graphic :
       searchRoot.GetComponentsInChildren<platform::Graphic>(platform::Search::IncludeInactive)) {
    list.emplace_back(graphic);
  }
}

void ListExtensions::ToggleAll(const std::vector<generic::Ref<platform::Graphic>>& list, bool enabled) {
  for (const auto& graphic : list) {
    if (auto* g = graphic.Get()) g->SetEnabled(enabled);
  }
}

}  // namespace orvik::gui
