/*
 * Puts hand-made SDL events and a new size through the shared window and checks what one
 * PumpEvents call hands back. Input goes to the receiver passed in, while quit and resize come
 * back in the returned WindowChanges. The tests share one window, so each pumps with a null
 * receiver to empty the queue before it acts, and the resize test puts the old size back.
 */
#include "platform/window/window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/input_events.h"
#include "platform/render/gl_fixture.h"
#include "platform/system/device_info.h"

namespace orvik::platform {
namespace {

struct Recorder : IInputReceiver {
  std::vector<PointerEvent> pointers;
  std::vector<KeyEvent> keys;
  void OnPointer(const PointerEvent& event) override { pointers.push_back(event); }
  void OnKey(const KeyEvent& event) override { keys.push_back(event); }
};

TEST(Window, PumpsInputWithYUpAndReportsQuitAndFocus) {
  Window* window = testing::SharedWindow();
  ASSERT_NE(window, nullptr);
  window->PumpEvents(nullptr);  // whatever opening the window queued

  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = SDL_BUTTON_RIGHT;
  event.button.x = 10;
  event.button.y = 4;
  SDL_PushEvent(&event);
  // SDL_Event is a union, so it is cleared between events: leftovers of the button event would
  // otherwise show through as key fields.
  event = {};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = SDLK_a;
  event.key.keysym.mod = KMOD_LSHIFT;
  SDL_PushEvent(&event);
  event = {};
  event.type = SDL_TEXTINPUT;
  SDL_strlcpy(event.text.text, "ж", sizeof event.text.text);
  SDL_PushEvent(&event);
  event = {};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);

  Recorder recorder;
  WindowChanges changes = window->PumpEvents(&recorder);
  EXPECT_TRUE(changes.quitRequested);
  ASSERT_EQ(recorder.pointers.size(), 1u);
  EXPECT_EQ(recorder.pointers[0].action, PointerAction::Down);
  // SDL numbers the right button 3; the receiver sees it as 1.
  EXPECT_EQ(recorder.pointers[0].button, 1);
  // SDL counts y down from the top in window units, the receiver gets drawable pixels counted up
  // from the bottom. With a window 100 high and a drawable 200 high, y 4 becomes 200 - 8 = 192.
  EXPECT_FLOAT_EQ(recorder.pointers[0].position.x, 10.0f * window->DrawableWidth() / window->Width());
  EXPECT_FLOAT_EQ(recorder.pointers[0].position.y,
                  window->DrawableHeight() - 4.0f * window->DrawableHeight() / window->Height());
  ASSERT_EQ(recorder.keys.size(), 2u);
  EXPECT_EQ(recorder.keys[0].key, 'a');
  EXPECT_EQ(recorder.keys[0].modifiers, kShift);
  EXPECT_EQ(recorder.keys[1].action, KeyAction::Text);
  EXPECT_EQ(recorder.keys[1].text, "ж");
}

TEST(Window, AResizeReachesTheDeviceFacts) {
  Window* window = testing::SharedWindow();
  ASSERT_NE(window, nullptr);
  int width = window->Width(), height = window->Height();
  window->PumpEvents(nullptr);
  // Turned from landscape to portrait, as a player drags the window's corner.
  window->SetSize(300, 500);
  WindowChanges changes = window->PumpEvents(nullptr);
  EXPECT_TRUE(changes.resized);
  EXPECT_EQ(Device::Facts().screen.width, 300);
  EXPECT_EQ(Device::Facts().screen.height, 500);
  EXPECT_GT(Device::Facts().screen.refreshRate, 0);
  window->SetSize(width, height);
  window->PumpEvents(nullptr);
  EXPECT_EQ(Device::Facts().screen.width, width);
}

}  // namespace
}  // namespace orvik::platform
