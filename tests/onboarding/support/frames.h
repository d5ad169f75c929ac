#pragma once

#include <memory>

#include "generic/routines/routine.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/steps.h"

namespace orvik::onboarding::testing {

// Runs routines frame by frame on a clock of its own, at 60 frames a second unless told otherwise.
class Frames {
 public:
  Frames() { generic::SetRoutineClock(&clock); }
  ~Frames() { generic::SetRoutineClock(nullptr); }
  Frames(const Frames&) = delete;
  Frames& operator=(const Frames&) = delete;

  // Starts a routine: its first step runs now, within the current frame.
  std::shared_ptr<generic::Routine> Start(generic::Steps body) {
    auto routine = std::make_shared<generic::Routine>(std::move(body));
    routine->MoveNext();
    return routine;
  }
  // Moves the clock on one frame and steps the routine; false once it has ended.
  bool Step(generic::Routine& routine, double seconds = 1.0 / 60) {
    clock.Advance(seconds);
    return routine.MoveNext();
  }
  // Steps until the routine ends, at most `limit` frames; the frames it took, or -1.
  int RunToEnd(generic::Routine& routine, int limit = 100000, double seconds = 1.0 / 60) {
    if (routine.IsFinished()) return 0;
    for (int frame = 1; frame <= limit; ++frame)
      if (!Step(routine, seconds)) return frame;
    return -1;
  }
  // Moves the clock one frame on, for code that reads the frame time outside a routine.
  void Tick(double seconds = 1.0 / 60) { clock.Advance(seconds); }

  generic::ManualRoutineClock clock;
};

}  // namespace orvik::onboarding::testing
