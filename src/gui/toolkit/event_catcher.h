/*
 * Passes events from two sources, the backend SDK and the canvas, to std::function members that
 * other code assigns. An event runs its callback at once, inside the handler that received it, and
 * one without a callback is dropped. Nothing is queued or remembered, so a callback assigned later
 * does not learn of earlier events.
 */
#pragma once

#include <functional>

#include "backend_sdk/core/event_listener.h"
#include "platform/canvas/event_handlers.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"

namespace orvik::gui {

// The listener handed to the backend SDK at start-up: tells its callback when the account changed.
class XELEventListener final : public ostrel::IEventListener {
 public:
  // Holds a single callback; assigning another replaces it.
  std::function<void(ostrel::Guid)> AccountIdChanged;
  void OnAccountIdChanged(ostrel::Guid accountId) override {
    // Calling an empty std::function throws, hence the test.
    if (AccountIdChanged) AccountIdChanged(accountId);
  }
};

// Turns pointer input on its element into plain callbacks, each called when set.
class EventCatcher final : public platform::Component,
                           public platform::IPointerUpHandler,
                           public platform::IPointerDownHandler,
                           public platform::IPointerExitHandler,
                           public platform::IPointerEnterHandler,
                           public platform::IPointerMoveHandler,
                           public platform::IPointerClickHandler,
                           public platform::IScrollHandler,
                           public platform::IEndDragHandler,
                           public platform::IBeginDragHandler,
                           public platform::IDragHandler {
 public:
  using Callback = std::function<void(platform::PointerEventData&)>;
  bool WriteLog = false;
  // A slot is one function, not a list, so parties that share an event must combine their work in
  // one callback.
  Callback PointerUp, PointerDown, PointerExit, PointerEnter, PointerMove, PointerClick, PointerScroll,
      PointerEndDrag, PointerBeginDrag, PointerDrag;

  // The handlers pass on the very event object they received, so what a callback changes in it is
  // seen by whoever reads the event afterwards.
  void OnPointerUp(platform::PointerEventData& data) override { Call(PointerUp, data); }
  void OnPointerDown(platform::PointerEventData& data) override { Call(PointerDown, data); }
  void OnPointerExit(platform::PointerEventData& data) override { Call(PointerExit, data); }
  void OnPointerEnter(platform::PointerEventData& data) override { Call(PointerEnter, data); }
  void OnPointerMove(platform::PointerEventData& data) override { Call(PointerMove, data); }
  void OnPointerClick(platform::PointerEventData& data) override { Call(PointerClick, data); }
  void OnScroll(platform::PointerEventData& data) override { Call(PointerScroll, data); }
  void OnEndDrag(platform::PointerEventData& data) override { Call(PointerEndDrag, data); }
  void OnBeginDrag(platform::PointerEventData& data) override { Call(PointerBeginDrag, data); }
  void OnDrag(platform::PointerEventData& data) override { Call(PointerDrag, data); }

  // Callbacks are not described, so they have to be assigned from code.
  static void Describe(platform::Fields<EventCatcher>& f) { f.Optional("WriteLog", &EventCatcher::WriteLog); }

 private:
  // Runs the callback in place rather than a copy, so a callback must not reassign its own slot
  // while it runs.
  static void Call(const Callback& callback, platform::PointerEventData& data) {
    if (callback) callback(data);
  }
};

}  // namespace orvik::gui
