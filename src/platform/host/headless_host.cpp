/*
 * Steps a world without a window: injected pointer and key events wait in two queues, and each
 * frame hands them to the receiver before it ticks the loop with a length the caller chose. Input
 * therefore has no effect until a frame runs. Setting the screen size changes the stored size, the
 * canvases and the device facts together.
 */
#include "platform/host/headless_host.h"

#include "platform/animation/tween.h"
#include "platform/scene/text_holder.h"
#include "platform/system/device_info.h"

namespace orvik::platform {

namespace {

// The device facts describe the screen as a window's would: its size, and the usual desktop rate that a
// window takes when its display reports none.
void RecordScreen(glm::ivec2 size) {
  // Starts from the current facts so that the fields not set here keep their values.
  ScreenFacts screen = Device::Facts().screen;
  screen.width = size.x;
  screen.height = size.y;
  screen.refreshRate = 60;
  Device::SetScreen(screen);
}

}  // namespace

HeadlessHost::HeadlessHost(glm::ivec2 screenSize) : _screenSize(screenSize) {
  _canvases.Attach(_loop);
  _canvases.SetScreenSize(screenSize);
  RecordScreen(screenSize);
  _receiver = &_canvases.Events();
  TweenRunner::Shared().Attach(_loop);
}

void HeadlessHost::SetScreenSize(glm::ivec2 size) {
  _screenSize = size;
  _canvases.SetScreenSize(size);
  RecordScreen(size);
}

// The runner is reached through a shared accessor and not owned here, so this host's loop has to
// be taken out of it before the loop goes.
HeadlessHost::~HeadlessHost() { TweenRunner::Shared().DetachFrom(_loop); }

void HeadlessHost::RunFrames(int count, double seconds) {
  for (int i = 0; i < count; ++i) {
    Deliver();
    _loop.Tick(seconds);
  }
}

void HeadlessHost::Advance(double seconds, double frameSeconds) {
  double left = seconds;
  // The tolerance keeps rounding left over from the subtractions from adding a tiny extra frame.
  // With 0.05 seconds in frames of 0.02 the steps are 0.02, 0.02 and 0.01. `frameSeconds` must be
  // above 0, or `left` never shrinks.
  while (left > 1e-12) {
    double step = left < frameSeconds ? left : frameSeconds;
    Deliver();
    _loop.Tick(step);
    left -= step;
  }
}

void HeadlessHost::Deliver() {
  // Both queues are emptied before the first event goes out, so what a receiver injects while
  // handling one waits for the next frame. Pointer events go before key events, whatever order
  // they were injected in.
  auto pointers = std::move(_pointers);
  auto keys = std::move(_keys);
  _pointers.clear();
  _keys.clear();
  if (_receiver == nullptr) return;
  for (const auto& p : pointers) _receiver->OnPointer(p);
  for (const auto& k : keys) _receiver->OnKey(k);
}

void HeadlessHost::PointerDown(glm::vec2 position, int pointerId) {
  Inject(PointerEvent{PointerAction::Down, pointerId, 0, position, {}});
}

void HeadlessHost::PointerMove(glm::vec2 position, int pointerId) {
  Inject(PointerEvent{PointerAction::Move, pointerId, 0, position, {}});
}

void HeadlessHost::PointerUp(glm::vec2 position, int pointerId) {
  Inject(PointerEvent{PointerAction::Up, pointerId, 0, position, {}});
}

// Runs two frames itself, so both events have been delivered on return, along with anything queued
// earlier.
void HeadlessHost::Tap(glm::vec2 position) {
  PointerDown(position);
  RunFrames(1);
  PointerUp(position);
  RunFrames(1);
}

void HeadlessHost::Wheel(glm::vec2 position, glm::vec2 lines) {
  Inject(PointerEvent{PointerAction::Wheel, 0, 0, position, lines});
}

void HeadlessHost::KeyPress(std::int32_t key, std::uint8_t modifiers) {
  Inject(KeyEvent{KeyAction::Down, key, modifiers, {}});
  Inject(KeyEvent{KeyAction::Up, key, modifiers, {}});
}

void HeadlessHost::Type(std::string text) { Inject(KeyEvent{KeyAction::Text, 0, 0, std::move(text)}); }

Status HeadlessHost::SavePng(const std::filesystem::path& path) const {
  if (!_capture) return Error{path.string() + ": no renderer is attached to the headless host"};
  Outcome<Image> frame = _capture(_screenSize);
  if (!frame) return Error{path.string() + ": " + frame.ErrorText()};
  return frame.Value().SavePng(path);
}

std::optional<std::string> HeadlessHost::TextAt(std::string_view path) const {
  Node* node = _world.Find(path);
  if (node == nullptr) return std::nullopt;
  if (auto* text = node->GetComponentInChildren<ITextHolder>()) return std::string(text->Text());
  return std::nullopt;
}

}  // namespace orvik::platform
