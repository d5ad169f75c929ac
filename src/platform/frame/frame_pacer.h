#pragma once

#include <cstdint>
#include <functional>

namespace orvik::platform {

class CanvasSystem;
class FrameLoop;

// Runs the game's frames for each frame a window presents: one, or, while a canvas that lets them run
// ahead hides the whole screen (the loader over the start-up), more of them until a slice of the
// presented frame is spent, since the player sees none of what they build but that canvas, which the
// presented frame then draws.
class FramePacer final {
 public:
  // Seconds on a steady clock.
  using Clock = std::function<double()>;
  // Runs one whole frame of the game (its tick and layout) that lasted the seconds given.
  using Frame = std::function<void(double seconds)>;

  // Frames are the loop's ticks, timed by the steady clock.
  FramePacer(FrameLoop& loop, const CanvasSystem& canvases);
  FramePacer(FrameLoop& loop, const CanvasSystem& canvases, Frame frame, Clock clock);

  // How long after a presented frame's first frame began another may still begin behind the hiding
  // canvas; none at 0, where every presented frame runs one.
  double Slice() const { return _slice; }
  void SetSlice(double seconds) { _slice = seconds > 0 ? seconds : 0; }

  // Runs the frames of one presented frame, each as long as the clock says passed since the one before
  // began, and says how many ran. More than one only while such a canvas hides the screen and the game
  // is neither paused nor quitting.
  int RunPresented();

  // The frames run and the presented frames they were run for.
  std::uint64_t Frames() const { return _frames; }
  std::uint64_t Presented() const { return _presented; }

 private:
  bool RunsAhead() const;

  FrameLoop& _loop;
  const CanvasSystem& _canvases;
  Frame _frame;
  Clock _clock;
  double _last;
  double _slice = 0;
  std::uint64_t _frames = 0;
  std::uint64_t _presented = 0;
};

}  // namespace orvik::platform
