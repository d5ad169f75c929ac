#include "platform/canvas/layout_rebuilder.h"

#include <algorithm>
#include <vector>

#include "generic/lifetime/ref.h"
#include "platform/canvas/layout.h"
#include "platform/scene/node.h"

namespace orvik::platform {
namespace {

struct State {
  std::vector<generic::Ref<RectTransform>> queue;
  std::vector<generic::Ref<RectTransform>> deferred;  // asked for during a rebuild: the next frame's
  int rebuilding = 0;
};

void Enqueue(std::vector<generic::Ref<RectTransform>>& queue, RectTransform* root) {
  for (const auto& queued : queue) {
    if (queued.Get() == root) return;
  }
  queue.emplace_back(root);
}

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
  const std::vector<RectTransform*> arranged = layout::Children(rect);
  for (RectTransform* child : arranged) SetLayouts(*child, axis);
  // A child that stands apart from the group's arrangement still arranges what it holds, as it would
  // under a node that arranges nothing; its changes mark this group, so nothing else would.
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    Node& child = node.Child(i);
    if (!child.ActiveInHierarchy() || child.IsDestroying()) continue;
    RectTransform* r = RectTransform::Find(child);
    if (r == nullptr || !layout::HasController(child) ||
        std::find(arranged.begin(), arranged.end(), r) != arranged.end())
      continue;
    CalculateInputs(*r, axis);
    SetLayouts(*r, axis);
  }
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
  RectTransform* root = nullptr;
  if (layout::HasController(rect.OwnerNode())) root = &rect;
  for (Node* parent = rect.OwnerNode().Parent(); parent != nullptr; parent = parent->Parent()) {
    RectTransform* r = RectTransform::Find(*parent);
    if (r == nullptr || !layout::HasGroup(*parent)) break;
    root = r;
  }
  if (root == nullptr) return;
  // What a running rebuild makes others ask for waits for the next frame, so a layout that keeps
  // changing itself costs a rebuild a frame and never hangs one.
  Enqueue(state.rebuilding > 0 ? state.deferred : state.queue, root);
}

void LayoutRebuilder::ForceRebuildImmediate(RectTransform& rect) { Rebuild(rect); }

void LayoutRebuilder::RebuildPending() {
  State& state = Shared();
  std::vector<generic::Ref<RectTransform>> queue = std::move(state.queue);
  queue.insert(queue.end(), state.deferred.begin(), state.deferred.end());
  state.queue.clear();
  state.deferred.clear();
  std::vector<RectTransform*> roots;
  for (const auto& r : queue) {
    RectTransform* rect = r.Get();
    if (rect == nullptr || rect->IsDestroying() || !rect->OwnerNode().ActiveInHierarchy()) continue;
    if (std::find(roots.begin(), roots.end(), rect) == roots.end()) roots.push_back(rect);
  }
  // Outer layouts first: an inner one then works in the size its parent gave it.
  std::ranges::stable_sort(roots, [](RectTransform* a, RectTransform* b) {
    return Depth(a->OwnerNode()) < Depth(b->OwnerNode());
  });
  for (RectTransform* rect : roots) Rebuild(*rect);
}

bool LayoutRebuilder::HasPending() { return !Shared().queue.empty() || !Shared().deferred.empty(); }

bool LayoutRebuilder::IsRebuilding() { return Shared().rebuilding > 0; }

}  // namespace orvik::platform
