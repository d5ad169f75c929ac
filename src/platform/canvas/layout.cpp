/*
 * Answers what the layout passes ask of a node: how big it would like to be, which children its
 * group arranges, and whether a working group or controller sits on it. Each answer is gathered
 * afresh from the node's components, and disabled ones drop out through Live. SizesOf only reads
 * what the elements report, so CalculateLayoutInput must have run on them for that axis.
 */
#include "platform/canvas/layout.h"

#include <algorithm>

#include "platform/scene/node.h"

namespace orvik::platform::layout {
namespace {

template <class T>
bool Live(T* item) {
  // The layout interfaces do not derive from Component, so the enabled state is reached by a cast
  // across the object.
  auto* component = dynamic_cast<Component*>(item);
  return component != nullptr && component->IsActiveAndEnabled();
}

// Picks one value among the node's elements: the highest priority first, then the largest.
void Take(float value, int priority, float& best, int& bestPriority) {
  if (value < 0) return;
  if (priority > bestPriority || (priority == bestPriority && value > best)) {
    best = value;
    bestPriority = priority;
  }
}

}  // namespace

Sizes SizesOf(const RectTransform& rect, RectAxis axis) {
  float min = 0, preferred = 0, flexible = 0;
  // The start lies far below ordinary priorities, so the first value given wins even when it is 0.
  // Each of the three sizes keeps its own priority: one element may decide the minimum and another
  // the preferred size.
  int minPriority = -1000000, preferredPriority = -1000000, flexiblePriority = -1000000;
  for (ILayoutElement* element : rect.OwnerNode().GetComponents<ILayoutElement>()) {
    if (!Live(element)) continue;
    LayoutSizes s = element->LayoutInput(axis);
    int p = element->LayoutPriority();
    Take(s.min, p, min, minPriority);
    Take(s.preferred, p, preferred, preferredPriority);
    Take(s.flexible, p, flexible, flexiblePriority);
  }
  return {min, std::max(min, preferred), flexible};
}

std::vector<RectTransform*> Children(const RectTransform& rect) {
  std::vector<RectTransform*> out;
  const Node& node = rect.OwnerNode();
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    Node& child = node.Child(i);
    if (!child.ActiveInHierarchy() || child.IsDestroying()) continue;
    RectTransform* r = RectTransform::Find(child);
    if (r == nullptr) continue;
    // A child is left out only when every component that could leave it out asks to.
    bool any = false, all = true;
    for (ILayoutIgnorer* ignorer : child.GetComponents<ILayoutIgnorer>()) {
      if (!Live(ignorer)) continue;
      any = true;
      all = all && ignorer->IgnoreLayout();
    }
    // With no working ignorer `any` stays false and the child takes part.
    if (!(any && all)) out.push_back(r);
  }
  return out;
}

bool HasGroup(const Node& node) {
  for (ILayoutGroup* group : node.GetComponents<ILayoutGroup>()) {
    if (Live(group)) return true;
  }
  return false;
}

bool HasController(const Node& node) {
  for (ILayoutController* controller : node.GetComponents<ILayoutController>()) {
    if (Live(controller)) return true;
  }
  return false;
}

}  // namespace orvik::platform::layout
