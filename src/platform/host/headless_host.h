#pragma once

#include <glm/vec2.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/canvas_system.h"
#include "platform/frame/frame_loop.h"
#include "platform/image/image.h"
#include "platform/input/input_events.h"
#include "platform/scene/world.h"

namespace orvik::platform {

// Runs the game with no window and no GL: frames on a virtual clock, injected input handed to the
// canvas at the start of the next frame, and nodes and their texts found by path.
class HeadlessHost final {
 public:
  // The shared tween runner follows the newest host's loop.
  explicit HeadlessHost(glm::ivec2 screenSize = {1280, 720});
  ~HeadlessHost();
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  World& GetWorld() { return _world; }
  FrameLoop& Loop() { return _loop; }
  const FrameTime& Time() const { return _loop.Time(); }
  glm::ivec2 ScreenSize() const { return _screenSize; }
  void SetScreenSize(glm::ivec2 size);
  // The world's canvases, updated after every frame's late update; their event system receives the
  // injected input unless another receiver is set.
  CanvasSystem& Canvases() { return _canvases; }

  // Frames of `seconds` each on the virtual clock.
  void RunFrames(int count, double seconds = 1.0 / 60.0);
  // Runs frames of `frameSeconds` until `seconds` of virtual time have passed (the last one shorter).
  void Advance(double seconds, double frameSeconds = 1.0 / 60.0);

  // Input goes to the receiver when the next frame begins; without one it is dropped.
  void SetInputReceiver(IInputReceiver* receiver) { _receiver = receiver; }
  void Inject(const PointerEvent& event) { _pointers.push_back(event); }
  void Inject(const KeyEvent& event) { _keys.push_back(event); }
  void PointerDown(glm::vec2 position, int pointerId = 0);
  void PointerMove(glm::vec2 position, int pointerId = 0);
  void PointerUp(glm::vec2 position, int pointerId = 0);
  // A press and a release at one place, a frame apart.
  void Tap(glm::vec2 position);
  void Wheel(glm::vec2 position, glm::vec2 lines);
  void KeyPress(std::int32_t key, std::uint8_t modifiers = 0);
  void Type(std::string text);

  // What draws the current frame into an image of the screen's size: the renderer attaches one when
  // there is a GL context; the game logic never needs it.
  using FrameCapture = std::function<Outcome<Image>(glm::ivec2 size)>;
  void SetFrameCapture(FrameCapture capture) { _capture = std::move(capture); }
  // Draws the current frame and writes it as a PNG; an error when no renderer is attached.
  Status SavePng(const std::filesystem::path& path) const;

  // The active node at a path (see World::Find), and the text it or its first text-showing
  // descendant shows.
  Node* Find(std::string_view path) const { return _world.Find(path); }
  std::optional<std::string> TextAt(std::string_view path) const;

 private:
  void Deliver();

  World _world;
  FrameLoop _loop{_world};
  CanvasSystem _canvases{_world};
  glm::ivec2 _screenSize;
  IInputReceiver* _receiver = nullptr;
  FrameCapture _capture;
  std::vector<PointerEvent> _pointers;
  std::vector<KeyEvent> _keys;
};

}  // namespace orvik::platform
