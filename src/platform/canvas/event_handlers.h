#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "generic/lifetime/ref.h"
#include "platform/input/input_events.h"
#include "platform/scene/node.h"

namespace orvik::platform {

class EventSystem;

// One pointer's state as the event system tracks it between its press and its release, handed to
// every pointer handler. Positions are screen pixels from the bottom left.
struct PointerEventData {
  int pointerId = 0;
  int button = 0;
  glm::vec2 position{0};
  glm::vec2 delta{0};
  glm::vec2 pressPosition{0};
  glm::vec2 scrollDelta{0};
  double clickTime = 0;
  int clickCount = 0;
  bool eligibleForClick = false;
  bool dragging = false;
  // A handler may turn the threshold off when it is told a drag may start (sliders do).
  bool useDragThreshold = true;
  // Set by a handler that has dealt with the event.
  bool used = false;

  // The node first hit at the press, the node that took the press, the one dragged and the one under
  // the pointer now.
  generic::Ref<Node> rawPress;
  generic::Ref<Node> press;
  generic::Ref<Node> drag;
  generic::Ref<Node> enter;
  generic::Ref<Node> lastPress;  // for counting clicks in a row
  std::vector<generic::Ref<Node>> hovered;
  // What the pointer hit in this event, in world units, and its node.
  generic::Ref<Node> current;
  glm::vec2 worldPosition{0};

  EventSystem* system = nullptr;
};

// The handlers a component implements to hear the pointer, the keyboard and selection. The event
// system calls the first node, from the one hit upwards, that has an enabled handler of the kind.
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
// Told of every move of the pointer over the node or its children, pressed or not.
class IPointerMoveHandler {
 public:
  virtual ~IPointerMoveHandler() = default;
  virtual void OnPointerMove(PointerEventData& data) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IDropHandler {
 public:
  virtual ~IDropHandler() = default;
  virtual void OnDrop(PointerEventData& data) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& data) = 0;
};
// Keyboard focus: the selected node hears keys and typed text.
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};
class IKeyHandler {
 public:
  virtual ~IKeyHandler() = default;
  // True when the key was dealt with; otherwise it goes on to the parents.
  virtual bool OnKey(const KeyEvent& key) = 0;
};

namespace events {

// The enabled handlers of kind H on the node itself.
template <class H>
std::vector<H*> HandlersOn(const Node& node) {
  std::vector<H*> out;
  if (!node.ActiveInHierarchy()) return out;
  for (H* handler : node.GetComponents<H>()) {
    auto* component = dynamic_cast<Component*>(handler);
    if (component != nullptr && component->IsActiveAndEnabled()) out.push_back(handler);
  }
  return out;
}

// Calls every enabled handler of kind H on the node: manual dispatch. True when there was one.
template <class H, class F>
bool Execute(Node& node, F&& call) {
  auto handlers = HandlersOn<H>(node);
  for (H* handler : handlers) call(*handler);
  return !handlers.empty();
}

// The node, from `node` upwards, that has an enabled handler of kind H; null when none.
template <class H>
Node* HandlerNode(Node* node) {
  for (Node* n = node; n != nullptr; n = n->Parent()) {
    if (!HandlersOn<H>(*n).empty()) return n;
  }
  return nullptr;
}

// Bubbling: calls the handlers of the first node upwards that has one, and returns that node.
template <class H, class F>
Node* ExecuteHierarchy(Node* node, F&& call) {
  Node* target = HandlerNode<H>(node);
  if (target != nullptr) Execute<H>(*target, call);
  return target;
}

}  // namespace events
}  // namespace orvik::platform
