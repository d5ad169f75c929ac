/*
 * Folds pointer and key events into state that can be polled. Held keys, modifiers, pointer place
 * and press last until an event changes them, while pressed and released keys, the press flag and
 * the wheel sum gather until EndFrame, which must therefore run after the frame's readers.
 */
#include "platform/canvas/input_state.h"

#include <algorithm>

namespace orvik::platform {
namespace {

bool Has(const std::vector<std::int32_t>& keys, std::int32_t key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

bool InputState::IsKeyHeld(std::int32_t key) const { return Has(_held, key); }
bool InputState::WasKeyPressed(std::int32_t key) const { return Has(_pressedKeys, key); }
bool InputState::WasKeyReleased(std::int32_t key) const { return Has(_releasedKeys, key); }

void InputState::Record(const PointerEvent& event) {
  // Other pointers move the position only while a press is down; their presses and releases still
  // count.
  if (event.pointerId != 0 && event.action == PointerAction::Move && !_pressed) return;
  _pointer = event.position;
  switch (event.action) {
    case PointerAction::Down:
      _pressed = true;
      _pressedThisFrame = true;
      break;
    case PointerAction::Up:
    case PointerAction::Cancel:
      // _pressedThisFrame stays set, so a press and release within one frame is still seen.
      _pressed = false;
      break;
    case PointerAction::Wheel:
      _scroll += event.wheel;
      break;
    case PointerAction::Move:
      break;
  }
}

void InputState::Record(const KeyEvent& event) {
  _modifiers = event.modifiers;
  if (event.action == KeyAction::Down) {
    // A key held down repeats its press; it went down once.
    if (!Has(_held, event.key)) {
      _held.push_back(event.key);
      _pressedKeys.push_back(event.key);
    }
  } else if (event.action == KeyAction::Up) {
    std::erase(_held, event.key);
    _releasedKeys.push_back(event.key);
  }
}

void InputState::EndFrame() {
  _pressedKeys.clear();
  _releasedKeys.clear();
  _pressedThisFrame = false;
  _scroll = {0, 0};
}

}  // namespace orvik::platform
