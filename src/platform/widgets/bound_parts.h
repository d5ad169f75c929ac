// The setters of the parts a view binds by id, any of which a template may leave out: each does nothing
// while its reference is empty or its part is gone.
#pragma once

#include <string>

#include "generic/lifetime/ref.h"
#include "platform/widgets/button.h"

namespace orvik::platform {

class Component;
class Label;
class Node;

void SetText(const generic::Ref<Label>& label, std::string text);
void SetActive(const generic::Ref<Node>& node, bool active);
// Shows or hides the node that holds the component.
void SetActive(const generic::Ref<Component>& part, bool active);
// Sets the caption of a button: the first label under it, shown or not.
void SetCaption(const generic::Ref<Button>& button, std::string text);
// Takes every child out of the node at once, such as the placeholders a template lays out for the editor.
void DestroyChildren(Node* parent);

// Adds `method` of `target` to the button's click listeners, or takes it out again.
template <class C>
void WireClick(const generic::Ref<Button>& button, bool listen, C* target, void (C::*method)()) {
  if (Button* b = button.Get()) b->onClick.Listeners.Please(listen, target, method);
}

}  // namespace orvik::platform
