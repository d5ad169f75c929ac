/*
 * Bends the meshes of a whole subtree of graphics from one effect placed above them. The effect
 * puts a small component on the graphics' nodes, and that component passes the graphic's mesh to
 * the effect when the mesh is modified. A changed property runs SetDirty down the tree, which
 * makes the components look up their nearest effect again and asks the graphics for new vertices.
 * The wheel effect then slices the triangles across its axis and rolls the result onto a cylinder,
 * working in pooled lists.
 */
#include "gui/scrolling/custom_effects.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/pools/pooled_items.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"

namespace orvik::gui {
namespace {

// A list from the shared pool, given back however the work ends.
template <class T>
class PooledList {
 public:
  // SplitAndCurveMesh appends to its input and output lists without clearing them, so Get has to
  // hand out empty ones.
  PooledList() : _list(engine::CustomListPool<T>::Get()) {}
  ~PooledList() { engine::CustomListPool<T>::Release(std::move(_list)); }
  PooledList(const PooledList&) = delete;
  PooledList& operator=(const PooledList&) = delete;
  std::vector<T>& operator*() { return *_list; }
  std::vector<T>* operator->() { return _list.get(); }

 private:
  std::unique_ptr<std::vector<T>> _list;
};

}  // namespace

void CustomEffectBase::SetEffectComponentToAllChildGraphics() {
  SetEffectComponentToAllChildGraphics(OwnerNode());
}

void CustomEffectBase::SetEffectComponentToAllChildGraphics(platform::Node&) {
  for (auto* graphic :
       OwnerNode().GetComponentsInChildren<platform::Graphic>(platform::Search::IncludeInactive)) {
    platform::Node& node = graphic->OwnerNode();
    // A second call adds no duplicates, and a component that is already there keeps its present
    // parent.
    if (node.GetComponent<CustomEffectComponent>() != nullptr) continue;
    auto& component = node.AddComponent<CustomEffectComponent>();
    component.SetParent(this);
    graphic->SetVerticesDirty();
  }
}

void CustomEffectBase::SetDirty() { SetDirty(OwnerNode()); }

// Walks the subtree depth first. The effect test is made on the children and not on target itself,
// so a call on the effect's own node goes ahead, while a nested effect is left out with everything
// below it.
void CustomEffectBase::SetDirty(platform::Node& target) {
  for (auto* component : target.GetComponents<CustomEffectComponent>()) component->SetDirty(true);
  if (!target.GetComponents<platform::ILayoutElement>().empty()) {
    if (auto* rect = platform::RectTransform::Find(target)) platform::LayoutRebuilder::MarkForRebuild(*rect);
  }
  for (std::size_t i = 0; i < target.ChildCount(); ++i) {
    platform::Node& child = target.Child(i);
    if (child.GetComponent<CustomEffectBase>() == nullptr) SetDirty(child);
  }
}

platform::Vertex CustomEffectBase::Leap(const platform::Vertex& a, const platform::Vertex& b, float t) {
  t = std::clamp(t, 0.0F, 1.0F);
  // Starting from a copy of a keeps its value for whatever is not blended below.
  platform::Vertex v = a;
  v.position = a.position + (b.position - a.position) * t;
  v.uv = a.uv + (b.uv - a.uv) * t;
  auto channel = [t](std::uint8_t x, std::uint8_t y) {
    // The cast drops the fraction: halfway from 10 to 13 is 11.5, which gives 11.
    return static_cast<std::uint8_t>(static_cast<float>(x) +
                                     t * (static_cast<float>(y) - static_cast<float>(x)));
  };
  v.color = {channel(a.color.r, b.color.r), channel(a.color.g, b.color.g), channel(a.color.b, b.color.b),
             channel(a.color.a, b.color.a)};
  return v;
}

void CustomEffectComponent::SetDirty(bool updateParent) {
  if (updateParent) {
    _effectParent = generic::Ref<CustomEffectBase>(
        OwnerNode().GetComponentInParent<CustomEffectBase>(platform::Search::IncludeInactive));
  }
  if (auto* graphic = OwnerNode().GetComponent<platform::Graphic>()) graphic->SetVerticesDirty();
}

void CustomEffectComponent::ModifyMesh(platform::Mesh& mesh) {
  CustomEffectBase* effect = _effectParent.Get();
  // Only this component's own state is tested here; the wheel effect checks its own in
  // SplitAndCurveMesh.
  if (!IsActiveAndEnabled() || effect == nullptr) return;
  effect->ModifyMesh(mesh);
}

bool CustomWheelEffect3D::Intersect(float d0, float d1, float planeD, float& rate) {
  float e0 = d0 - planeD, e1 = d1 - planeD;
  // The product is negative only when the ends lie on opposite sides. With distances 2 and 6 and
  // the plane at 3, e0 is -1 and e1 is 3, so rate is 0.25. A plane through either end gives 0,
  // which counts as no crossing.
  if (e0 * e1 < 0) {
    rate = std::clamp(e0 / (e0 - e1), 0.0F, 1.0F);
    return true;
  }
  rate = -1;
  return false;
}

void CustomWheelEffect3D::SplitAndCurveMesh(platform::Mesh& mesh) {
  // A length of zero or less would keep q from ever reaching hi in the slicing loop.
  if (_polygonSplitLength <= 0 || !IsActiveAndEnabled()) return;
  glm::vec3 dir = _layout == EffectAxis::Horizontal ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  auto proj = [dir](const platform::Vertex& v) { return glm::dot(v.position, dir); };

  PooledList<platform::Vertex> input, output, polygon;
  PooledList<float> cuts;
  for (std::uint32_t index : mesh.indices) input->push_back(mesh.vertices[index]);

  float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
  for (const auto& v : *input) {
    lo = std::min(lo, proj(v));
    hi = std::max(hi, proj(v));
  }

  for (std::size_t t = 0; t + 2 < input->size(); t += 3) {
    const platform::Vertex* corner[3] = {&(*input)[t], &(*input)[t + 1], &(*input)[t + 2]};
    // Each entry is an edge number plus a fraction along that edge: 1.25 is a quarter of the way
    // from corner 1 to corner 2, and the whole numbers are the corners themselves.
    cuts->assign({0, 1, 2});
    for (float q = lo + _polygonSplitLength; q < hi; q += _polygonSplitLength) {
      for (int e = 0; e < 3; ++e) {
        float e0 = -proj(*corner[e]) - q;
        float e1 = -proj(*corner[(e + 1) % 3]) - q;
        if (e0 == e1 || e0 * e1 >= 0) continue;
        float f = std::clamp(e0 / (e0 - e1), 0.0F, 1.0F);
        // A whole f would name a corner, and the corners are already in the list.
        if (f != std::floor(f)) cuts->push_back(static_cast<float>(e) + f);
      }
    }
    if (cuts->size() == 3) {
      output->insert(output->end(), {*corner[0], *corner[1], *corner[2]});
      continue;
    }
    // Sorted, the entries run once around the triangle's outline, so neighbours in the list are
    // neighbours on the outline.
    std::sort(cuts->begin(), cuts->end());
    polygon->clear();
    for (float& r : *cuts) {
      auto e = static_cast<int>(std::floor(r));
      platform::Vertex v = e == 0   ? Leap(*corner[0], *corner[1], r)
                           : e == 1 ? Leap(*corner[1], *corner[2], r - 1)
                                    : Leap(*corner[2], *corner[0], r - 2);
      polygon->push_back(v);
      // From here on the entry holds the point's projection on the axis, no longer its place on
      // the outline. The search for low and the key lambda rely on that.
      r = proj(v);
    }
    auto m = static_cast<int>(polygon->size());
    int low = 0;
    for (int i = 1; i < m; ++i) {
      if ((*cuts)[static_cast<std::size_t>(i)] < (*cuts)[static_cast<std::size_t>(low)]) low = i;
    }
    if (m <= 1) continue;
    // In C++ the remainder of a negative number is negative, hence the second step: with m at 5,
    // -1 becomes 4.
    auto wrap = [m](int i) { return ((i % m) + m) % m; };
    auto at = [&](int i) -> const platform::Vertex& { return (*polygon)[static_cast<std::size_t>(wrap(i))]; };
    auto key = [&](int i) { return (*cuts)[static_cast<std::size_t>(wrap(i))]; };
    int back = low - 1, fwd = low + 1;
    // A strip from the lowest corner: each triangle takes the nearer of the two next corners, and
    // the strip ends when the two sides meet, after m - 2 triangles.
    for (int emitted = 0; emitted < m - 2; ++emitted) {
      output->insert(output->end(), {at(low), at(fwd), at(back)});
      // The factor lets near ties go to the fwd side, so tiny rounding differences do not decide
      // them.
      if (std::fabs(key(fwd) - key(low)) > 1.0001F * std::fabs(key(back) - key(low))) {
        low = back;
        back = back - 1;
      } else {
        low = fwd;
        fwd = fwd + 1;
      }
      if (wrap(fwd) == wrap(back)) break;
    }
  }

  float middle = (lo + hi) / 2;
  for (auto& v : *output) {
    // The distance from the middle is taken as arc length, so dividing by the radius gives an
    // angle. With radius 50, a vertex 25 past the middle gets 0.5 radians and lands at about 23.97
    // along the axis and 6.12 in z.
    float theta = (proj(v) - middle) / _radius;
    if (_layout == EffectAxis::Vertical) {
      v.position.y = _radius * std::sin(theta);
    } else {
      v.position.x = _radius * std::sin(theta);
    }
    v.position.z = _radius - _radius * std::cos(theta);
  }

  mesh.vertices.assign(output->begin(), output->end());
  // The output shares no vertices between triangles, so the indices just count up.
  mesh.indices.resize(mesh.vertices.size());
  for (std::size_t i = 0; i < mesh.indices.size(); ++i) mesh.indices[i] = static_cast<std::uint32_t>(i);
}

void CustomWheelEffect3D::Describe(platform::Fields<CustomWheelEffect3D>& f) {
  f.Optional("layout", &CustomWheelEffect3D::_layout)
      .Optional("polygonSplitLength", &CustomWheelEffect3D::_polygonSplitLength)
      .Optional("radius", &CustomWheelEffect3D::_radius);
}

}  // namespace orvik::gui
