// The one component that hands key presses to registered actions once a frame, after every other
// update: the back navigation and popup closing listen to Escape through it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/keyboard_input.h"
#include "generic/collections/ordered_map.h"
#include "generic/handlers/handler.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class InputState;
class World;
}  // namespace orvik::platform

namespace orvik::engine {

class KeyboardInputCapture final : public platform::Component {
 public:
  using Action = generic::Handler<>;

  // Where the capture lives and what it reads; the application gives both at start.
  static void SetWorld(platform::World* world);
  static void SetInput(const platform::InputState* input);

  // Made on first use as the node "_inputCapture", kept across scene loads. Needs a world.
  static KeyboardInputCapture& Instance();
  // The live capture, or none.
  static KeyboardInputCapture* Existing();

  // The static forms listen to Escape alone; any other key code is ignored. The removals act on an
  // existing capture only.
  static void AddHandler(KeyCode keyCode, Action action);
  static void AddHandlerOnce(KeyCode keyCode, Action action);
  static void RemoveHandler(KeyCode keyCode, Action action);
  static void AddPundler(KeyCode keyCode, Action action);
  static void AddPundlerOnce(KeyCode keyCode, Action action);
  static void RemovePundler(KeyCode keyCode, Action action);
  // True for every key but Escape.
  static bool GuardKey(KeyCode keyCode) { return keyCode != KeyCode::Escape; }

  // Handlers run in the frame their key goes down, pundlers every frame it is held. A `once` action
  // already listed is not added again. Throws std::logic_error while the frame's actions run.
  void AddInstanceHandler(KeyCode keyCode, Action action, bool once);
  void RemoveInstanceHandler(KeyCode keyCode, Action action);
  void AddInstancePundler(KeyCode keyCode, Action action, bool once);
  void RemoveInstancePundler(KeyCode keyCode, Action action);

  void LateUpdate(const platform::FrameTime& time) override;
  void OnDestroy() override;

 private:
  using Lists = generic::OrderedMap<Key, std::vector<Action>>;

  void Add(Lists& lists, KeyCode keyCode, Action action, bool once, const char* verb);
  void Remove(Lists& lists, KeyCode keyCode, Action action, const char* verb);
  void ThrowIfLocked(KeyCode keyCode, const char* verb) const;

  Lists _handlers;
  Lists _pundlers;
  bool _updateLock = false;
};

}  // namespace orvik::engine
