/*
 * Translates between key codes and input keys through one table searched in both directions, and
 * answers pointer queries from an input state that SetInput stores. Until one is set, the pointer
 * queries give zero or false.
 */
#include "engine/input/keyboard_input.h"

#include "platform/canvas/input_state.h"

namespace orvik::engine {

namespace keyboard_input {
namespace {

struct Pair {
  KeyCode code;
  Key key;
};

// Each code and each key appears once, so the two lookups undo each other and the order of rows
// does not matter. A new key needs a row here, or it converts to None and its platform code is 0.
constexpr Pair Table[] = {
    {KeyCode::Return, Key::Enter},
    {KeyCode::Escape, Key::Escape},
    {KeyCode::A, Key::A},
    {KeyCode::E, Key::E},
    {KeyCode::F, Key::F},
    {KeyCode::O, Key::O},
    {KeyCode::R, Key::R},
    {KeyCode::Delete, Key::Delete},
    {KeyCode::Keypad0, Key::Numpad0},
    {KeyCode::Keypad1, Key::Numpad1},
    {KeyCode::Keypad2, Key::Numpad2},
    {KeyCode::Keypad3, Key::Numpad3},
    {KeyCode::Keypad4, Key::Numpad4},
    {KeyCode::Keypad5, Key::Numpad5},
    {KeyCode::Keypad6, Key::Numpad6},
    {KeyCode::Keypad7, Key::Numpad7},
    {KeyCode::Keypad8, Key::Numpad8},
    {KeyCode::Keypad9, Key::Numpad9},
    {KeyCode::KeypadEnter, Key::NumpadEnter},
    {KeyCode::F1, Key::F1},
    {KeyCode::F2, Key::F2},
    {KeyCode::F3, Key::F3},
    {KeyCode::F4, Key::F4},
    {KeyCode::F5, Key::F5},
    {KeyCode::F6, Key::F6},
    {KeyCode::F7, Key::F7},
    {KeyCode::F8, Key::F8},
    {KeyCode::F9, Key::F9},
    {KeyCode::F10, Key::F10},
    {KeyCode::F11, Key::F11},
    {KeyCode::F12, Key::F12},
    {KeyCode::Numlock, Key::NumLock},
};

}  // namespace

Key ConvertKeyCodeToKey(KeyCode keyCode) {
  for (const Pair& pair : Table) {
    if (pair.code == keyCode) return pair.key;
  }
  return Key::None;
}

std::int32_t PlatformCodeOf(Key key) {
  for (const Pair& pair : Table) {
    // The enum's values are the platform codes themselves, so a cast is enough: Key::Enter finds
    // KeyCode::Return and gives 13.
    if (pair.key == key) return static_cast<std::int32_t>(pair.code);
  }
  return 0;
}

}  // namespace keyboard_input

namespace mouse_touch_input {
namespace {
// Returns a reference to the pointer, so SetInput can assign through the same function the queries
// read from. The state is not owned: it must outlive its use here or be replaced by null.
const platform::InputState*& Held() {
  static const platform::InputState* input = nullptr;
  return input;
}
}  // namespace

void SetInput(const platform::InputState* input) { Held() = input; }
const platform::InputState* Input() { return Held(); }

glm::vec2 MousePosition() { return Held() ? Held()->PointerPosition() : glm::vec2(0); }
glm::vec2 MouseScrollDelta() { return Held() ? Held()->ScrollDelta() : glm::vec2(0); }
bool WasPressed() { return Held() && Held()->WasPointerPressed(); }
bool IsPressed() { return Held() && Held()->IsPointerPressed(); }

}  // namespace mouse_touch_input

}  // namespace orvik::engine
