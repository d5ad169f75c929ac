#pragma once

#include <vector>

#include "generic/events/enevt.h"
#include "generic/handlers/handler.h"
#include "generic/routines/routine_clock.h"
#include "platform/frame/frame_time.h"
#include "platform/frame/main_thread_queue.h"

namespace orvik::platform {

class World;

// Drives the world frame by frame and carries the application's notifications. The host (a window
// or the headless host) tells it how much wall-clock time each frame took. While it lives it is the
// clock that routine waits read.
class FrameLoop final : public generic::IRoutineClock {
 public:
  explicit FrameLoop(World& world);
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;
  ~FrameLoop() override;

  double UnscaledTime() const override { return _time.realTime; }
  double ScaledTime() const override { return _time.time; }
  float ScaledFrameTime() const override { return static_cast<float>(_time.delta); }
  std::uint64_t FrameCount() const override { return _time.frame; }

  World& GetWorld() const { return _world; }
  const FrameTime& Time() const { return _time; }

  // Scaled time runs at this rate; 0 stops it while unscaled and real time go on.
  double TimeScale() const { return _time.timeScale; }
  void SetTimeScale(double scale) { _time.timeScale = scale < 0 ? 0 : scale; }
  // A frame that took longer counts as this long in scaled and unscaled time.
  double MaximumDelta() const { return _maximumDelta; }
  void SetMaximumDelta(double seconds) { _maximumDelta = seconds > 0 ? seconds : 0; }

  // Runs one frame: posted work and log listeners, starts, updates, routines, late updates, then
  // destruction and drawing.
  // While the application is paused only the posted work runs.
  void Tick(double realSeconds);

  MainThreadQueue& MainThread() { return _mainThread; }

  // The application going to the background and back.
  bool IsPaused() const { return _paused; }
  void SetPaused(bool paused);
  bool IsFocused() const { return _focused; }
  void SetFocused(bool focused);
  // Asks the quit-request handlers; true when none refused, and then Quitting is raised once.
  bool RequestQuit();
  bool IsQuitting() const { return _quitting; }

  generic::Enevt<bool> Paused;
  generic::Enevt<bool> FocusChanged;
  generic::Enevt<> Quitting;
  generic::Enevt<const FrameTime&> Updated;      // after the components' Update
  generic::Enevt<const FrameTime&> LateUpdated;  // after the components' LateUpdate
  generic::Enevt<const FrameTime&> FrameEnded;   // after destruction: where drawing happens
  // A handler returning false keeps the application running.
  void AddQuitRequestHandler(generic::Callback<bool()> handler) {
    _quitHandlers.push_back(std::move(handler));
  }
  void RemoveQuitRequestHandler(const generic::Callback<bool()>& handler) {
    std::erase(_quitHandlers, handler);
  }

 private:
  World& _world;
  FrameTime _time;
  double _maximumDelta = 1.0 / 3.0;
  MainThreadQueue _mainThread;
  bool _paused = false;
  bool _focused = true;
  bool _quitting = false;
  std::vector<generic::Callback<bool()>> _quitHandlers;
};

}  // namespace orvik::platform
