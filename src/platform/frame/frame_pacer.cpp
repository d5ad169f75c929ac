#include "platform/frame/frame_pacer.h"

#include <chrono>

#include "platform/canvas/canvas_system.h"
#include "platform/frame/frame_loop.h"

namespace orvik::platform {

namespace {

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

FramePacer::FramePacer(FrameLoop& loop, const CanvasSystem& canvases)
    : FramePacer(loop, canvases, [&loop](double seconds) { loop.Tick(seconds); }, SteadySeconds) {}

FramePacer::FramePacer(FrameLoop& loop, const CanvasSystem& canvases, Frame frame, Clock clock)
    : _loop(loop), _canvases(canvases), _frame(std::move(frame)), _clock(std::move(clock)), _last(_clock()) {}

bool FramePacer::RunsAhead() const {
  return !_loop.IsQuitting() && !_loop.IsPaused() && _canvases.FramesMayRunAhead();
}

int FramePacer::RunPresented() {
  ++_presented;
  const double begin = _clock();
  double now = begin;
  int ran = 0;
  // Every frame is a whole one and takes its own time, so that what waits a frame (a layout, a bar's
  // step) still gets one and what waits in time still waits as long; only the drawing of the frames
  // nobody sees is left out. The first always runs: input, sound and the window's events came before it.
  do {
    const double seconds = now - _last;
    _last = now;
    ++ran;
    ++_frames;
    _frame(seconds > 0 ? seconds : 0);
    now = _clock();
  } while (now - begin < _slice && RunsAhead());
  return ran;
}

}  // namespace orvik::platform
