/*
 * Turns each pointer or key event into handler calls on canvas nodes. A pointer event is recorded
 * and raycast to the node under it, and its action picks among the hover, press, drag and release
 * steps, which share the state kept per pointer id. Press stores the nodes that take the press and
 * the drag, Move turns travel into a drag, and Release settles click and drop from what those two
 * left behind. Keys need no raycast and climb from the selected node.
 */
#include "platform/canvas/event_system.h"

#include <algorithm>

#include "platform/canvas/canvas_system.h"

namespace orvik::platform {
namespace {

// The node itself comes first and its root last; null gives an empty chain.
std::vector<generic::Ref<Node>> Chain(Node* node) {
  std::vector<generic::Ref<Node>> chain;
  for (Node* n = node; n != nullptr; n = n->Parent()) chain.emplace_back(n);
  return chain;
}

bool Contains(const std::vector<generic::Ref<Node>>& chain, const Node* node) {
  return std::any_of(chain.begin(), chain.end(),
                     [&](const generic::Ref<Node>& r) { return r.Get() == node; });
}

}  // namespace

EventSystem::EventSystem(CanvasSystem& canvases) : _canvases(canvases) {}

Node* EventSystem::Raycast(glm::vec2 screen) const { return _canvases.Raycast(screen); }

bool EventSystem::IsPointerOverCanvas(int pointerId) const {
  auto it = _pointers.find(pointerId);
  return it != _pointers.end() && it->second.enter;
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
  auto it = _pointers.find(pointerId);
  return it == _pointers.end() ? nullptr : &it->second;
}

PointerEventData& EventSystem::Data(int pointerId) {
  // The first event of an id creates its entry. Map references stay valid when other ids are
  // added.
  PointerEventData& data = _pointers[pointerId];
  data.pointerId = pointerId;
  data.system = this;
  return data;
}

void EventSystem::SetSelected(Node* node) {
  Node* old = _selected.Get();
  if (old == node) return;
  // The new selection is stored before any handler runs. If OnDeselect selects yet another node,
  // the check below fails and this node gets no stale OnSelect.
  _selected = generic::Ref<Node>(node);
  if (old != nullptr) events::Execute<IDeselectHandler>(*old, [](IDeselectHandler& h) { h.OnDeselect(); });
  if (node != nullptr && _selected.Get() == node)
    events::Execute<ISelectHandler>(*node, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::OnPointer(const PointerEvent& event) {
  _state.Record(event);
  if (!_enabled) return;
  PointerEventData& data = Data(event.pointerId);
  data.delta = event.position - data.position;
  data.position = event.position;
  data.worldPosition = event.position;
  data.used = false;
  Node* current = Raycast(event.position);
  data.current = generic::Ref<Node>(current);
  switch (event.action) {
    case PointerAction::Down:
      data.button = event.button;
      UpdateHover(data, current);
      Press(data, current);
      break;
    case PointerAction::Move:
      UpdateHover(data, current);
      TellMove(data);
      Move(data);
      break;
    case PointerAction::Up:
      // The final position counts as a move. With the default threshold of 10 and a node to drag,
      // a press at (100, 100) released at (106, 108) gives 36 + 64 = 100, which starts a drag and
      // rules out the click.
      Move(data);
      Release(data, current, false);
      // A finger that lifts is no longer over anything; the mouse still is.
      UpdateHover(data, event.pointerId == 0 ? current : nullptr);
      break;
    case PointerAction::Cancel:
      Release(data, current, true);
      UpdateHover(data, nullptr);
      break;
    case PointerAction::Wheel:
      UpdateHover(data, current);
      data.scrollDelta = event.wheel;
      events::ExecuteHierarchy<IScrollHandler>(current, [&](IScrollHandler& h) { h.OnScroll(data); });
      // The wheel's amount holds only while its handlers run.
      data.scrollDelta = {0, 0};
      break;
  }
}

void EventSystem::UpdateHover(PointerEventData& data, Node* current) {
  // Null does not return early, because nodes left in the hovered list may still need their exit.
  if (data.enter.Get() == current && current != nullptr) return;
  std::vector<generic::Ref<Node>> chain = Chain(current);
  auto old = std::move(data.hovered);
  data.hovered = chain;
  data.enter = generic::Ref<Node>(current);
  // Exits run from the innermost node outwards and enters from the root inwards. Ancestors in both
  // chains hear neither: going from one child to its sibling leaves the parent entered.
  for (const auto& ref : old) {
    Node* n = ref.Get();
    if (n != nullptr && !Contains(chain, n))
      events::Execute<IPointerExitHandler>(*n, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    Node* n = it->Get();
    if (n != nullptr && !Contains(old, n))
      events::Execute<IPointerEnterHandler>(*n, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
  }
}

void EventSystem::Press(PointerEventData& data, Node* current) {
  if (_pressWatcher) _pressWatcher(current, true);
  data.pressPosition = data.position;
  data.eligibleForClick = true;
  data.dragging = false;
  data.useDragThreshold = true;
  data.rawPress = generic::Ref<Node>(current);

  // A press elsewhere takes the focus from the selected node, unless what was pressed can take it.
  Node* selectable = events::HandlerNode<ISelectHandler>(current);
  if (selectable != Selected()) SetSelected(selectable);

  Node* press = events::ExecuteHierarchy<IPointerDownHandler>(
      current, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  // Something that only hears clicks still takes the press.
  if (press == nullptr) press = events::HandlerNode<IPointerClickHandler>(current);
  double now = Now();
  // The time is compared with the previous press, not the first of the row: presses on one node at
  // 1.0, 1.2 and 1.4 seconds count 1, 2, 3, and one at 1.8 starts again at 1.
  if (press != nullptr && press == data.lastPress.Get() && now - data.clickTime < _doubleClickTime) {
    ++data.clickCount;
  } else {
    data.clickCount = 1;
  }
  data.clickTime = now;
  data.press = generic::Ref<Node>(press);
  data.lastPress = data.press;

  // The drag node is looked up apart from the press node, so a child can take the press while its
  // ancestor takes the drag.
  Node* drag = events::HandlerNode<IDragHandler>(current);
  data.drag = generic::Ref<Node>(drag);
  if (drag != nullptr) {
    events::Execute<IInitializePotentialDragHandler>(
        *drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
  }
}

void EventSystem::TellMove(PointerEventData& data) {
  // Every hovered node hears it, the one hit first; a handler that changes the tree cannot change
  // who is told.
  std::vector<generic::Ref<Node>> hovered = data.hovered;
  for (const auto& ref : hovered) {
    if (Node* n = ref.Get())
      events::Execute<IPointerMoveHandler>(*n, [&](IPointerMoveHandler& h) { h.OnPointerMove(data); });
  }
}

void EventSystem::Move(PointerEventData& data) {
  Node* drag = data.drag.Get();
  if (drag == nullptr) return;
  if (!data.dragging) {
    glm::vec2 moved = data.position - data.pressPosition;
    // Squared lengths are compared, which spares a square root.
    bool past =
        !data.useDragThreshold || moved.x * moved.x + moved.y * moved.y >= _dragThreshold * _dragThreshold;
    if (!past) return;
    data.dragging = true;
    events::Execute<IBeginDragHandler>(*drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    // A drag that starts ends the press: no click follows, and the pressed node is told it is up.
    if (Node* press = data.press.Get(); press != nullptr && press != drag) {
      events::Execute<IPointerUpHandler>(*press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
      // Clearing the press keeps Release from sending a second OnPointerUp. A node that is both
      // pressed and dragged keeps its press until then.
      data.press.Reset();
    }
    data.eligibleForClick = false;
  }
  // Read again because the handlers above may have changed the drag node. The move that begins a
  // drag also delivers its first OnDrag.
  if ((drag = data.drag.Get()) != nullptr)
    events::Execute<IDragHandler>(*drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

// Handlers run in the order up, click, drop, end of drag. A cancelled pointer still sends up and
// end of drag, so that handlers can leave their pressed or dragging state, but no click or drop.
void EventSystem::Release(PointerEventData& data, Node* current, bool cancelled) {
  Node* press = data.press.Get();
  if (press != nullptr)
    events::Execute<IPointerUpHandler>(*press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  Node* clickTarget = events::HandlerNode<IPointerClickHandler>(current);
  // A click needs the release to lead up to the same node that took the press.
  if (!cancelled && press != nullptr && data.eligibleForClick && clickTarget == press) {
    events::Execute<IPointerClickHandler>(*press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  if (data.dragging) {
    // Drop comes before the end of the drag and the resets below, so its handlers can still read
    // the dragged node from the data.
    if (!cancelled) events::ExecuteHierarchy<IDropHandler>(current, [&](IDropHandler& h) { h.OnDrop(data); });
    if (Node* drag = data.drag.Get())
      events::Execute<IEndDragHandler>(*drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  }
  data.dragging = false;
  data.eligibleForClick = false;
  data.drag.Reset();
  data.rawPress.Reset();
  data.press.Reset();
  if (_pressWatcher) _pressWatcher(current, false);
}

void EventSystem::OnKey(const KeyEvent& event) {
  _state.Record(event);
  if (!_enabled) return;
  for (Node* n = Selected(); n != nullptr; n = n->Parent()) {
    bool handled = false;
    // OnKey stands first in the expression so that each handler on the node hears the key, even
    // after another has dealt with it.
    events::Execute<IKeyHandler>(*n, [&](IKeyHandler& h) { handled = h.OnKey(event) || handled; });
    if (handled) return;
  }
}

}  // namespace orvik::platform
