/*
 * Each setter looks its reference up anew on every call, and SetCaption hands the label it finds
 * to SetText.
 */
#include "platform/widgets/bound_parts.h"

#include <utility>

#include "platform/canvas/label.h"
#include "platform/scene/component.h"
#include "platform/scene/node.h"

namespace orvik::platform {

void SetText(const generic::Ref<Label>& label, std::string text) {
  if (Label* l = label.Get()) l->SetText(std::move(text));
}

void SetActive(const generic::Ref<Node>& node, bool active) {
  if (Node* n = node.Get()) n->SetActive(active);
}

// The whole node is switched, so its other components go with this one.
void SetActive(const generic::Ref<Component>& part, bool active) {
  if (Component* c = part.Get()) c->OwnerNode().SetActive(active);
}

void SetCaption(const generic::Ref<Button>& button, std::string text) {
  if (Button* b = button.Get())
    SetText(b->OwnerNode().GetComponentInChildren<Label>(Search::IncludeInactive), std::move(text));
}

// The loop ends only because DestroyNow takes the child out before it returns.
void DestroyChildren(Node* parent) {
  if (parent == nullptr) return;
  while (parent->ChildCount() > 0) parent->Child(parent->ChildCount() - 1).DestroyNow();
}

}  // namespace orvik::platform
