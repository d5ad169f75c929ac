#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>

namespace orvik::platform {

enum class PointerAction : std::uint8_t { Down, Up, Move, Wheel, Cancel };

// One pointer happening in screen pixels, origin at the bottom left, y up.
struct PointerEvent {
  PointerAction action = PointerAction::Move;
  int pointerId = 0;  // 0 the mouse or the first finger
  int button = 0;     // 0 left, 1 right, 2 middle
  glm::vec2 position{0.0F};
  glm::vec2 wheel{0.0F};  // scroll lines, y up
};

enum class KeyAction : std::uint8_t { Down, Up, Text };

enum KeyModifier : std::uint8_t { kShift = 1, kControl = 2, kAlt = 4, kSuper = 8 };

// One key happening: a key code going down or up, or text typed (UTF-8).
struct KeyEvent {
  KeyAction action = KeyAction::Down;
  std::int32_t key = 0;  // the window library's key code: printable keys are their lower-case character
  std::uint8_t modifiers = 0;
  std::string text;
};

// Key codes of the keys that are not characters.
namespace keys {
inline constexpr std::int32_t kReturn = '\r';
inline constexpr std::int32_t kEscape = 27;
inline constexpr std::int32_t kBackspace = '\b';
inline constexpr std::int32_t kTab = '\t';
inline constexpr std::int32_t kDelete = 127;
inline constexpr std::int32_t kRight = 0x4000004F;
inline constexpr std::int32_t kLeft = 0x40000050;
inline constexpr std::int32_t kDown = 0x40000051;
inline constexpr std::int32_t kUp = 0x40000052;
inline constexpr std::int32_t kHome = 0x4000004A;
inline constexpr std::int32_t kEnd = 0x4000004D;
}  // namespace keys

// What receives pointer and key input: the canvas's event system, from a window or the headless host.
class IInputReceiver {
 public:
  virtual ~IInputReceiver() = default;
  virtual void OnPointer(const PointerEvent& event) = 0;
  virtual void OnKey(const KeyEvent& event) = 0;
};

}  // namespace orvik::platform
