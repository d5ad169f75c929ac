// The key codes the game listens to, their input keys, modifier queries and the pointer as one
// device for mouse and touch.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "generic/enums/enums.h"

namespace orvik::platform {
class InputState;
}

namespace orvik::engine {

// Classic key codes, valued as the window library's codes.
ORVIK_ENUM(KeyCode, std::int32_t, None = 0, Return = 13, Escape = 27, A = 97, E = 101, F = 102, O = 111,
           R = 114, Delete = 127, F1 = 0x4000003A, F2 = 0x4000003B, F3 = 0x4000003C, F4 = 0x4000003D,
           F5 = 0x4000003E, F6 = 0x4000003F, F7 = 0x40000040, F8 = 0x40000041, F9 = 0x40000042,
           F10 = 0x40000043, F11 = 0x40000044, F12 = 0x40000045, Numlock = 0x40000053,
           KeypadEnter = 0x40000058, Keypad1 = 0x40000059, Keypad2 = 0x4000005A, Keypad3 = 0x4000005B,
           Keypad4 = 0x4000005C, Keypad5 = 0x4000005D, Keypad6 = 0x4000005E, Keypad7 = 0x4000005F,
           Keypad8 = 0x40000060, Keypad9 = 0x40000061, Keypad0 = 0x40000062)

// The input system's keys.
ORVIK_ENUM(Key, std::int32_t, None = 0, Enter = 1, Escape = 2, A = 3, E = 4, F = 5, O = 6, R = 7, Delete = 8,
           Numpad0 = 9, Numpad1 = 10, Numpad2 = 11, Numpad3 = 12, Numpad4 = 13, Numpad5 = 14, Numpad6 = 15,
           Numpad7 = 16, Numpad8 = 17, Numpad9 = 18, NumpadEnter = 19, F1 = 20, F2 = 21, F3 = 22, F4 = 23,
           F5 = 24, F6 = 25, F7 = 26, F8 = 27, F9 = 28, F10 = 29, F11 = 30, F12 = 31, NumLock = 32)

namespace keyboard_input {

// None for a code the game does not listen to.
Key ConvertKeyCodeToKey(KeyCode keyCode);
// The window library's code of a key; 0 for None.
std::int32_t PlatformCodeOf(Key key);

// Modifier and key queries of the debug input; always false in this build.
inline bool AnyControlPressed() { return false; }
inline bool AnyAltPressed() { return false; }
inline bool IsKeyDown(KeyCode) { return false; }

}  // namespace keyboard_input

// The pointer's place, press and wheel, whether mouse or touch; all zero and false without input.
namespace mouse_touch_input {

// The input the game reads; none until the application gives it.
void SetInput(const platform::InputState* input);
const platform::InputState* Input();

glm::vec2 MousePosition();
glm::vec2 MouseScrollDelta();
bool WasPressed();
bool IsPressed();
// Nothing to prepare; kept for the application's start.
inline void Setup() {}

}  // namespace mouse_touch_input

}  // namespace orvik::engine
