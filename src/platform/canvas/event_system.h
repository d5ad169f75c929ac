#pragma once

#include <functional>
#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "generic/lifetime/ref.h"
#include "generic/lifetime/tracked.h"
#include "platform/canvas/event_handlers.h"
#include "platform/canvas/input_state.h"
#include "platform/input/input_events.h"

namespace orvik::platform {

class CanvasSystem;

// Turns pointer and key input into the handler calls of the canvas: enter, exit and move, press, release
// and click (bubbling up from the node hit), drags past a threshold, drops, the wheel, and keys for
// the selected node. Windows and the headless host hand it their input.
class EventSystem final : public IInputReceiver, public generic::Tracked {
 public:
  explicit EventSystem(CanvasSystem& canvases);

  // Seconds for telling double clicks apart; the canvas system passes the frame loop's unscaled time.
  void SetClock(std::function<double()> clock) { _clock = std::move(clock); }
  // How far in screen pixels a pressed pointer moves before a drag begins.
  float DragThreshold() const { return _dragThreshold; }
  void SetDragThreshold(float pixels) { _dragThreshold = pixels; }
  // Input is dropped while the system is off (a modal transition, a loading screen).
  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled) { _enabled = enabled; }

  // The keyboard and pointer as they stand, recorded even while the system is off.
  const InputState& State() const { return _state; }
  InputState& State() { return _state; }

  void OnPointer(const PointerEvent& event) override;
  void OnKey(const KeyEvent& event) override;

  // The node of the topmost graphic that takes pointers at a screen point, or null.
  Node* Raycast(glm::vec2 screen) const;
  // Whether the pointer is over anything of the canvas.
  bool IsPointerOverCanvas(int pointerId = 0) const;
  // The state of a pointer seen so far, or null.
  const PointerEventData* Pointer(int pointerId) const;

  // Told of each pointer press with the node hit (null for none) before anything hears the press, and
  // of its release with the node under it once the release's handlers have run (`pressed` false), so
  // that the game can learn where the player last acted; one watcher at a time, none to stop.
  void SetPressWatcher(std::function<void(Node* hit, bool pressed)> watcher) {
    _pressWatcher = std::move(watcher);
  }

  // Keyboard focus: the node that hears keys. Changing it tells the old one and the new one.
  Node* Selected() const { return _selected.Get(); }
  void SetSelected(Node* node);

 private:
  PointerEventData& Data(int pointerId);
  void UpdateHover(PointerEventData& data, Node* current);
  void Press(PointerEventData& data, Node* current);
  void Release(PointerEventData& data, Node* current, bool cancelled);
  void TellMove(PointerEventData& data);
  void Move(PointerEventData& data);
  double Now() const { return _clock ? _clock() : 0; }

  CanvasSystem& _canvases;
  std::function<double()> _clock;
  std::function<void(Node*, bool)> _pressWatcher;
  float _dragThreshold = 10;
  double _doubleClickTime = 0.3;
  bool _enabled = true;
  std::map<int, PointerEventData> _pointers;
  InputState _state;
  generic::Ref<Node> _selected;
};

}  // namespace orvik::platform
