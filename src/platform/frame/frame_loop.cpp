#include "platform/frame/frame_loop.h"

#include <algorithm>

#include "platform/scene/world.h"
#include "platform/system/log.h"

namespace orvik::platform {

FrameLoop::FrameLoop(World& world) : _world(world) { generic::SetRoutineClock(this); }

FrameLoop::~FrameLoop() {
  if (&generic::RoutineClock() == this) generic::SetRoutineClock(nullptr);
}

void FrameLoop::Tick(double realSeconds) {
  double real = std::max(realSeconds, 0.0);
  _time.realTime += real;
  _mainThread.Drain();
  EngineLog::DeliverPending();
  if (_paused || _quitting) return;
  double unscaled = std::min(real, _maximumDelta);
  _time.unscaledDelta = unscaled;
  _time.unscaledTime += unscaled;
  _time.delta = unscaled * _time.timeScale;
  _time.time += _time.delta;
  ++_time.frame;

  _world.RunSceneOperations();
  _world.RunStarts();
  _world.RunUpdate(_time);
  _world.Routines().Step();
  Updated.Dispatch(_time);
  // What this frame's updates enabled starts now and takes its late update in this frame: a panel shown
  // and filled in one frame lays itself out in the frame it first draws, not a frame after its rows.
  _world.RunStarts();
  _world.RunLateUpdate(_time);
  LateUpdated.Dispatch(_time);
  _world.EndOfFrame();
  FrameEnded.Dispatch(_time);
}

void FrameLoop::SetPaused(bool paused) {
  if (_paused == paused) return;
  _paused = paused;
  Paused.Dispatch(paused);
}

void FrameLoop::SetFocused(bool focused) {
  if (_focused == focused) return;
  _focused = focused;
  FocusChanged.Dispatch(focused);
}

bool FrameLoop::RequestQuit() {
  if (_quitting) return true;
  auto handlers = _quitHandlers;
  bool allowed = true;
  for (const auto& h : handlers) {
    if (h.IsAlive() && !h()) allowed = false;
  }
  if (!allowed) return false;
  _quitting = true;
  Quitting.Dispatch();
  return true;
}

}  // namespace orvik::platform
