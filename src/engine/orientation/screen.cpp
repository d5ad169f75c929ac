/*
 * Keeps the last reported screen in one shared state and answers from it, asking the device itself
 * until the first report. Set is the way in for new values. It stores them and updates the
 * orientation before it raises the event, so listeners that rescale see the new size and layout
 * numbers.
 */
#include "engine/orientation/screen.h"

#include "engine/orientation/orientation.h"
#include "platform/system/device_info.h"

namespace orvik::engine::screen {
namespace {

struct State {
  bool reported = false;
  glm::vec2 size{0};
  std::optional<platform::Rect> safeArea;
  float dpi = 0;
};

State& TheState() {
  static State state;
  return state;
}

}  // namespace

glm::vec2 Size() {
  const State& state = TheState();
  if (state.reported) return state.size;
  platform::ScreenFacts facts = platform::Device::Facts().screen;
  return {static_cast<float>(facts.width), static_cast<float>(facts.height)};
}

platform::Rect SafeArea() {
  const State& state = TheState();
  if (state.reported && state.safeArea) return *state.safeArea;
  glm::vec2 size = Size();
  return {0, 0, size.x, size.y};
}

float Dpi() {
  const State& state = TheState();
  // Once a screen is reported its density counts even when it is 0; callers then use their own
  // fallback.
  return state.reported ? state.dpi : platform::Device::Facts().screen.dpi;
}

void Set(glm::vec2 size, std::optional<platform::Rect> safeArea, float dpi) {
  State& state = TheState();
  // Must be worked out before the state is overwritten. The first report counts as a change, while
  // a new safe area or density alone is stored without an event.
  bool changed = !state.reported || state.size != size;
  state = State{true, size, safeArea, dpi};
  if (changed) OR::ScreenResized(static_cast<int>(size.x), static_cast<int>(size.y));
  if (changed) ResolutionUpdated().Dispatch(static_cast<int>(size.x), static_cast<int>(size.y));
}

// The event lives apart from the state, so its subscribers stay.
void Reset() { TheState() = State{}; }

generic::Enevt<int, int>& ResolutionUpdated() {
  static generic::Enevt<int, int> event;
  return event;
}

}  // namespace orvik::engine::screen
