/*
 * Feeds recorded key and pointer events to the input helpers and checks what they report. Key
 * stores an event, and Frame then lets the capture dispatch it and closes the input frame, so
 * nothing reaches a handler before Frame or a direct LateUpdate. Handlers are tested as one call
 * per press, pundlers as one call per frame held. The remaining tests cover key code translation
 * and pointer reading without the capture.
 */
#include <gtest/gtest.h>

#include "engine/input/keyboard_input.h"
#include "engine/input/keyboard_input_capture.h"
#include "platform/canvas/input_state.h"
#include "platform/frame/frame_time.h"
#include "platform/input/input_events.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"

namespace orvik::engine {
namespace {

// The counters are globals because the handlers are plain functions with no object to hold state.
// SetUp sets them back to zero, as they outlive each test.
int g_presses = 0;
int g_other = 0;
void OnPress() { ++g_presses; }
void OnOther() { ++g_other; }

class KeyboardCaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_presses = g_other = 0;
    KeyboardInputCapture::SetWorld(&world);
    KeyboardInputCapture::SetInput(&input);
  }
  // The world and the input state are members of the fixture, so the capture must let go of both
  // pointers before they are destroyed.
  void TearDown() override {
    KeyboardInputCapture::SetWorld(nullptr);
    KeyboardInputCapture::SetInput(nullptr);
  }
  void Key(platform::KeyAction action, std::int32_t code) {
    input.Record(platform::KeyEvent{action, code, 0, {}});
  }
  // Existing is used rather than Instance so that running a frame doesn't itself ask for a
  // capture. Dispatch must come before EndFrame, because a press stops being new once its frame
  // has ended.
  void Frame() {
    if (KeyboardInputCapture* capture = KeyboardInputCapture::Existing())
      capture->LateUpdate(platform::FrameTime{});
    input.EndFrame();
  }

  platform::World world;
  platform::InputState input;
};

TEST_F(KeyboardCaptureTest, EscapeHandlersRunOnceAPressAndOnlyEscapeIsTaken) {
  KeyboardInputCapture::AddHandler(KeyCode::Return, &OnOther);
  KeyboardInputCapture::AddHandler(KeyCode::Escape, &OnPress);
  KeyboardInputCapture::AddHandlerOnce(KeyCode::Escape, &OnPress);  // already listed
  KeyboardInputCapture& capture = KeyboardInputCapture::Instance();
  EXPECT_EQ(capture.OwnerNode().Name(), "_inputCapture");

  Key(platform::KeyAction::Down, platform::keys::kReturn);
  Key(platform::KeyAction::Down, platform::keys::kEscape);
  Frame();
  EXPECT_EQ(g_presses, 1);
  // Return was pressed and has a handler, yet that handler isn't run.
  EXPECT_EQ(g_other, 0);
  Frame();  // still held: no new press
  EXPECT_EQ(g_presses, 1);

  KeyboardInputCapture::AddHandler(KeyCode::Escape, &OnPress);  // the plain form adds it again
  // The key is still held from before, so it has to go up before another press can count.
  Key(platform::KeyAction::Up, platform::keys::kEscape);
  Key(platform::KeyAction::Down, platform::keys::kEscape);
  Frame();
  // The function is now listed twice, so one press adds two: 1 + 2 = 3.
  EXPECT_EQ(g_presses, 3);

  // One removal for each of the two entries; the next press then leaves the count at 3.
  KeyboardInputCapture::RemoveHandler(KeyCode::Escape, &OnPress);
  KeyboardInputCapture::RemoveHandler(KeyCode::Escape, &OnPress);
  Key(platform::KeyAction::Up, platform::keys::kEscape);
  Key(platform::KeyAction::Down, platform::keys::kEscape);
  Frame();
  EXPECT_EQ(g_presses, 3);
}

TEST_F(KeyboardCaptureTest, PundlersRunEveryFrameTheKeyIsHeld) {
  KeyboardInputCapture::AddPundler(KeyCode::Escape, &OnPress);
  Key(platform::KeyAction::Down, platform::keys::kEscape);
  Frame();
  Frame();
  Frame();
  EXPECT_EQ(g_presses, 3);
  // The frame that sees the release adds no call, so the count stays at the three held frames.
  Key(platform::KeyAction::Up, platform::keys::kEscape);
  Frame();
  EXPECT_EQ(g_presses, 3);
}

// Supplies member functions as actions. OnEscape catches the refusal itself and keeps the message,
// so the exception doesn't leave the dispatch.
struct Registrar {
  KeyboardInputCapture* capture = nullptr;
  std::string error;
  void OnEscape() {
    try {
      capture->AddInstanceHandler(KeyCode::Escape, &OnOther, false);
    } catch (const std::logic_error& e) {
      error = e.what();
    }
  }
  void Throw() { throw std::runtime_error("broken action"); }
};

TEST_F(KeyboardCaptureTest, ChangesFromInsideTheDispatchAreRefusedAndAFaultReleasesTheLock) {
  KeyboardInputCapture& capture = KeyboardInputCapture::Instance();
  // The actions below point at this local, so no dispatch may run once the test body has returned.
  Registrar registrar{&capture, {}};
  capture.AddInstanceHandler(KeyCode::Escape, KeyboardInputCapture::Action(&registrar, &Registrar::OnEscape),
                             false);
  Key(platform::KeyAction::Down, platform::keys::kEscape);
  Frame();
  EXPECT_EQ(registrar.error, "[InputCapture] Already in late update key processing, decline adding Escape");

  capture.AddInstancePundler(KeyCode::Escape, KeyboardInputCapture::Action(&registrar, &Registrar::Throw),
                             false);
  // Escape is still down from the earlier frame, so the pundler runs without a new press and its
  // exception passes through to the caller.
  EXPECT_THROW(capture.LateUpdate(platform::FrameTime{}), std::runtime_error);
  // Adding works again here, which shows that the lock taken for the dispatch was released
  // although an action threw.
  EXPECT_NO_THROW(capture.AddInstanceHandler(KeyCode::Escape, &OnOther, false));
}

TEST(KeyboardInput, TranslatesTheListedCodesOnly) {
  EXPECT_EQ(keyboard_input::ConvertKeyCodeToKey(KeyCode::Return), Key::Enter);
  EXPECT_EQ(keyboard_input::ConvertKeyCodeToKey(KeyCode::Keypad7), Key::Numpad7);
  EXPECT_EQ(keyboard_input::ConvertKeyCodeToKey(KeyCode::F12), Key::F12);
  // A code outside the table gives None rather than an error.
  EXPECT_EQ(keyboard_input::ConvertKeyCodeToKey(static_cast<KeyCode>('z')), Key::None);
  EXPECT_EQ(keyboard_input::PlatformCodeOf(Key::Escape), platform::keys::kEscape);
}

TEST(MouseTouchInput, ReadsThePointerOrNothing) {
  mouse_touch_input::SetInput(nullptr);
  EXPECT_EQ(mouse_touch_input::MousePosition(), glm::vec2(0));
  EXPECT_FALSE(mouse_touch_input::IsPressed());
  platform::InputState input;
  input.Record(platform::PointerEvent{platform::PointerAction::Down, 0, 0, {30, 40}, {0, 0}});
  mouse_touch_input::SetInput(&input);
  EXPECT_EQ(mouse_touch_input::MousePosition(), glm::vec2(30, 40));
  // No frame has ended since the event, so the press is both new and held.
  EXPECT_TRUE(mouse_touch_input::WasPressed());
  EXPECT_TRUE(mouse_touch_input::IsPressed());
  // The input state is a local, so the pointer has to be dropped before it goes out of scope.
  mouse_touch_input::SetInput(nullptr);
}

}  // namespace
}  // namespace orvik::engine
