#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/input_events.h"

namespace orvik::platform {

// The raw state of the keyboard and the pointer as the frame sees it: keys held, keys that went down
// or up this frame, the pointer's place, press and wheel. The event system records all input into it;
// what happened "this frame" is forgotten after the frame's late update.
class InputState final {
 public:
  bool IsKeyHeld(std::int32_t key) const;
  bool WasKeyPressed(std::int32_t key) const;   // went down this frame
  bool WasKeyReleased(std::int32_t key) const;  // went up this frame
  std::uint8_t Modifiers() const { return _modifiers; }

  glm::vec2 PointerPosition() const { return _pointer; }
  bool IsPointerPressed() const { return _pressed; }
  bool WasPointerPressed() const { return _pressedThisFrame; }
  // Wheel lines this frame, y up.
  glm::vec2 ScrollDelta() const { return _scroll; }

  void Record(const PointerEvent& event);
  void Record(const KeyEvent& event);
  void EndFrame();

 private:
  std::vector<std::int32_t> _held;
  std::vector<std::int32_t> _pressedKeys;
  std::vector<std::int32_t> _releasedKeys;
  std::uint8_t _modifiers = 0;
  glm::vec2 _pointer{0};
  bool _pressed = false;
  bool _pressedThisFrame = false;
  glm::vec2 _scroll{0};
};

}  // namespace orvik::platform
