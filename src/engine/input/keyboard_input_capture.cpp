/*
 * Keeps lists of actions per key and runs them from LateUpdate, reading an input state shared
 * through process-wide globals. The static calls filter for Escape and forward to the single
 * capture, creating it when something is added. While the actions of a frame run, a lock refuses
 * changes to the lists, because those are being walked at that moment.
 */
#include "engine/input/keyboard_input_capture.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "generic/lifetime/ref.h"
#include "platform/canvas/input_state.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"

namespace orvik::engine {
namespace {

// Plain pointers that the application keeps alive, and a Ref that lets a destroyed capture be
// noticed and replaced.
struct Globals {
  platform::World* world = nullptr;
  const platform::InputState* input = nullptr;
  generic::Ref<KeyboardInputCapture> instance;
};

Globals& TheGlobals() {
  static Globals globals;
  return globals;
}

}  // namespace

void KeyboardInputCapture::SetWorld(platform::World* world) { TheGlobals().world = world; }
void KeyboardInputCapture::SetInput(const platform::InputState* input) { TheGlobals().input = input; }

KeyboardInputCapture* KeyboardInputCapture::Existing() { return TheGlobals().instance.Get(); }

KeyboardInputCapture& KeyboardInputCapture::Instance() {
  Globals& globals = TheGlobals();
  if (KeyboardInputCapture* existing = globals.instance.Get()) return *existing;
  // Checked after the lookup, so a live capture is still returned when no world is set.
  if (!globals.world) throw std::logic_error("the keyboard capture has no world");
  platform::Node& node = globals.world->ActiveScene().CreateRoot("_inputCapture");
  globals.world->KeepAcrossLoads(node);
  auto& capture = node.AddComponent<KeyboardInputCapture>();
  globals.instance = generic::Ref<KeyboardInputCapture>(&capture);
  return capture;
}

void KeyboardInputCapture::AddHandler(KeyCode keyCode, Action action) {
  // The key is tested before Instance() is called, so an ignored key neither creates the node nor
  // throws for want of a world.
  if (keyCode == KeyCode::Escape) Instance().AddInstanceHandler(keyCode, std::move(action), false);
}
void KeyboardInputCapture::AddHandlerOnce(KeyCode keyCode, Action action) {
  if (keyCode == KeyCode::Escape) Instance().AddInstanceHandler(keyCode, std::move(action), true);
}
void KeyboardInputCapture::RemoveHandler(KeyCode keyCode, Action action) {
  if (keyCode != KeyCode::Escape) return;
  // With no capture there is nothing registered, so none is created just to remove from it.
  if (KeyboardInputCapture* existing = Existing())
    existing->RemoveInstanceHandler(keyCode, std::move(action));
}
void KeyboardInputCapture::AddPundler(KeyCode keyCode, Action action) {
  if (keyCode == KeyCode::Escape) Instance().AddInstancePundler(keyCode, std::move(action), false);
}
void KeyboardInputCapture::AddPundlerOnce(KeyCode keyCode, Action action) {
  if (keyCode == KeyCode::Escape) Instance().AddInstancePundler(keyCode, std::move(action), true);
}
void KeyboardInputCapture::RemovePundler(KeyCode keyCode, Action action) {
  if (keyCode != KeyCode::Escape) return;
  if (KeyboardInputCapture* existing = Existing())
    existing->RemoveInstancePundler(keyCode, std::move(action));
}

void KeyboardInputCapture::AddInstanceHandler(KeyCode keyCode, Action action, bool once) {
  Add(_handlers, keyCode, std::move(action), once, "adding");
}
void KeyboardInputCapture::RemoveInstanceHandler(KeyCode keyCode, Action action) {
  Remove(_handlers, keyCode, std::move(action), "removing");
}
void KeyboardInputCapture::AddInstancePundler(KeyCode keyCode, Action action, bool once) {
  Add(_pundlers, keyCode, std::move(action), once, "padding");
}
void KeyboardInputCapture::RemoveInstancePundler(KeyCode keyCode, Action action) {
  Remove(_pundlers, keyCode, std::move(action), "premoving");
}

// Adding could reallocate a vector and removing could erase a list while LateUpdate iterates over
// it. An action that registers or removes during its own call therefore gets this exception, even
// for a key with no mapping, as the lock is tested first.
void KeyboardInputCapture::ThrowIfLocked(KeyCode keyCode, const char* verb) const {
  if (!_updateLock) return;
  throw std::logic_error(std::string("[InputCapture] Already in late update key processing, decline ") +
                         verb + " " + generic::EnumToString(keyCode));
}

void KeyboardInputCapture::Add(Lists& lists, KeyCode keyCode, Action action, bool once, const char* verb) {
  ThrowIfLocked(keyCode, verb);
  Key key = keyboard_input::ConvertKeyCodeToKey(keyCode);
  if (key == Key::None) return;
  if (std::vector<Action>* list = lists.Find(key)) {
    // Here once means listed once, not run once: the action stays and runs on later presses.
    // Without it, adding the same action twice lists it twice and it runs twice per press.
    if (once && std::find(list->begin(), list->end(), action) != list->end()) return;
    list->push_back(std::move(action));
  } else {
    lists.Set(key, std::vector<Action>{std::move(action)});
  }
}

void KeyboardInputCapture::Remove(Lists& lists, KeyCode keyCode, Action action, const char* verb) {
  ThrowIfLocked(keyCode, verb);
  Key key = keyboard_input::ConvertKeyCodeToKey(keyCode);
  // Add stores nothing under Key::None, so an unmapped code finds no list and ends here.
  std::vector<Action>* list = lists.Find(key);
  if (!list) return;
  auto it = std::find(list->begin(), list->end(), action);
  // Takes out the first match alone; an action added twice needs two removals.
  if (it != list->end()) list->erase(it);
  // The emptied list goes too, so LateUpdate does not query the input for a key without actions.
  // The list pointer must not be used after this.
  if (list->empty()) lists.Erase(key);
}

void KeyboardInputCapture::LateUpdate(const platform::FrameTime&) {
  const platform::InputState* input = TheGlobals().input;
  if (!input) return;
  _updateLock = true;
  // The lock opens again even when an action throws, so that a fault in one frame does not freeze
  // the registrations for good.
  struct Unlock {
    bool& lock;
    ~Unlock() { lock = false; }
  } unlock{_updateLock};
  for (const auto& [key, actions] : _handlers) {
    // The lists are keyed by Key, while the input state is asked by platform code, hence the
    // conversion back.
    if (!input->WasKeyPressed(keyboard_input::PlatformCodeOf(key))) continue;
    for (const Action& action : actions) {
      // A dead action is skipped but stays listed until it is removed. An action that throws ends
      // the whole pass, so the remaining handlers and the pundlers miss this frame.
      if (action.IsAlive()) action();
    }
  }
  // Held keys come after the handlers, so on a frame where both apply, the press is handled first.
  for (const auto& [key, actions] : _pundlers) {
    if (!input->IsKeyHeld(keyboard_input::PlatformCodeOf(key))) continue;
    for (const Action& action : actions) {
      if (action.IsAlive()) action();
    }
  }
}

void KeyboardInputCapture::OnDestroy() {
  // Another capture may have been created directly on a node, so the shared reference is cleared
  // only by the one it points to. The next Instance() call then builds a new capture with empty
  // lists.
  if (TheGlobals().instance.Get() == this) TheGlobals().instance.Reset();
}

}  // namespace orvik::engine
