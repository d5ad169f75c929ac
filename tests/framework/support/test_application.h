#pragma once

#include <utility>

#include "framework/core/application.h"
#include "framework/core/keep_alive.h"
#include "generic/routines/routine.h"
#include "generic/routines/routines_set.h"

namespace orvik::framework::testing {

// An application host for tests: it steps its routines when told to, one frame at a time.
class TestApplication final : public IApplication {
 public:
  generic::NotificationList<>& DrawGizmos() override { return _drawGizmos; }
  generic::NotificationList<bool>& Focus() override { return _focus; }
  generic::NotificationList<bool>& Pause() override { return _pause; }
  generic::NotificationList<>& Quit() override { return _quit; }
  generic::NotificationList<bool>& DelayedQuit() override { return _delayedQuit; }
  bool AllowQuit() const override { return _allowQuit; }
  void SetAllowQuit(bool allow) override { _allowQuit = allow; }
  generic::NotificationList<float>& Updated() override { return _updated; }
  void Stop(const void*) override {}
  void Resume(const void*) override {}
  bool TouchKeyboardIsShown() const override { return false; }

  void StartRoutine(generic::Steps routine) override {
    _routines.Add(generic::Routine::Run(std::move(routine)));
  }

  // One frame: every routine steps once, then the frame event, then what commands left is released.
  void Frame(float seconds = 1.0f / 60) {
    _routines.MoveNext();
    _updated.Raise(seconds);
    ReleaseDeferred();
  }
  void StopRoutines() {
    _routines.Break();
    _routines.MoveNext();
    ReleaseDeferred();
  }
  std::size_t RoutineCount() const { return _routines.Count(); }

 private:
  generic::NotificationList<> _drawGizmos;
  generic::NotificationList<bool> _focus;
  generic::NotificationList<bool> _pause;
  generic::NotificationList<> _quit;
  generic::NotificationList<bool> _delayedQuit;
  generic::NotificationList<float> _updated;
  bool _allowQuit = true;
  generic::RoutinesSet _routines;
};

}  // namespace orvik::framework::testing
