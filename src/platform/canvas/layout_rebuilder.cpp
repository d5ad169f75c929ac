#include "platform/canvas/layout_rebuilder.h"

#include <algorithm>

#include <vector>
#include "generic/collections/stable_sort.h"

#include "generic/lifetime/ref.h"
#include "platform/canvas/layout.h"
#include "platform/scene/node.h"

namespace orvik::platform {
namespace {

struct State {
  std::vector<generic::Ref<RectTransform>> queue;
  int rebuilding = 0;
};

State& Shared() {
  static State state;
  return state;
}

int Depth(const Node& node) {
  int depth = 0;
  for (const Node* n = node.Parent(); n != nullptr; n = n->Parent()) ++depth;
  return depth;
}

template <class T>
std::vector<T*> Live(const Node& node) {
  std::vector<T*> out;
  for (T* item : node.GetComponents<T>()) {
    auto* component = dynamic_cast<Component*>(item);
    if (component != nullptr && component->IsActiveAndEnabled()) out.push_back(item);
  }
  return out;
}

// Children before parents: a group's sizes come from its children's. Only the children of groups
// take part; what lies inside a child that arranges nothing does not change its size.
void CalculateInputs(RectTransform& rect, RectAxis axis) {
  if (layout::HasGroup(rect.OwnerNode())) {
    for (RectTransform* child : layout::Children(rect)) CalculateInputs(*child, axis);
  }
  for (ILayoutElement* element : Live<ILayoutElement>(rect.OwnerNode())) element->CalculateLayoutInput(axis);
}

// Parents before children: a group sets its children's rectangles, which their own groups then fill.
void SetLayouts(RectTransform& rect, RectAxis axis) {
  const Node& node = rect.OwnerNode();
  auto controllers = Live<ILayoutController>(node);
  // A node sizes itself before it arranges its children.
  for (bool self : {true, false}) {
    for (ILayoutController* controller : controllers) {
      if ((dynamic_cast<ILayoutSelfController*>(controller) != nullptr) == self) controller->SetLayout(axis);
    }
  }
  if (!layout::HasGroup(node)) {
    // A fitter below a node that arranges nothing still sizes its own node.
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
      Node& child = node.Child(i);
      if (!child.ActiveInHierarchy()) continue;
      if (RectTransform* r = RectTransform::Find(child); r != nullptr && layout::HasController(child)) {
        CalculateInputs(*r, axis);
        SetLayouts(*r, axis);
      }
    }
    return;
  }
  for (RectTransform* child : layout::Children(rect)) SetLayouts(*child, axis);
}

void Rebuild(RectTransform& root) {
  State& state = Shared();
  ++state.rebuilding;
  for (RectAxis axis : {RectAxis::Horizontal, RectAxis::Vertical}) {
    CalculateInputs(root, axis);
    SetLayouts(root, axis);
  }
  --state.rebuilding;
}

}  // namespace

void LayoutRebuilder::MarkForRebuild(RectTransform& rect) {
  State& state = Shared();
  if (state.rebuilding > 0) return;
  RectTransform* root = nullptr;
  if (layout::HasController(rect.OwnerNode())) root = &rect;
  for (Node* parent = rect.OwnerNode().Parent(); parent != nullptr; parent = parent->Parent()) {
    RectTransform* r = RectTransform::Find(*parent);
    if (r == nullptr || !layout::HasGroup(*parent)) break;
    root = r;
  }
  if (root == nullptr) return;
  for (const auto& queued : state.queue) {
    if (queued.Get() == root) return;
  }
  state.queue.emplace_back(root);
}

void LayoutRebuilder::ForceRebuildImmediate(RectTransform& rect) { Rebuild(rect); }

void LayoutRebuilder::RebuildPending() {
  State& state = Shared();
  // A rebuild may queue more (a fitter that grows a parent's child), so take turns until none is left.
  for (int round = 0; round < 4 && !state.queue.empty(); ++round) {
    auto queue = std::move(state.queue);
    state.queue.clear();
    std::vector<RectTransform*> roots;
    for (const auto& r : queue) {
      if (RectTransform* rect = r.Get();
          rect != nullptr && !rect->IsDestroying() && rect->OwnerNode().ActiveInHierarchy())
        roots.push_back(rect);
    }
    generic::StableSortRange(roots, [](RectTransform* a, RectTransform* b) {
      return Depth(a->OwnerNode()) < Depth(b->OwnerNode());
    });
    for (RectTransform* rect : roots) Rebuild(*rect);
  }
}

bool LayoutRebuilder::HasPending() { return !Shared().queue.empty(); }

bool LayoutRebuilder::IsRebuilding() { return Shared().rebuilding > 0; }

}  // namespace orvik::platform
