#pragma once

#include "generic/handlers/notification_list.h"
#include "generic/routines/steps.h"

namespace orvik::framework {

// The application host that the framework is started with: its frame, pause, focus and quit events,
// the game's time stops, and the routines that it steps once per frame.
class IApplication {
 public:
  virtual ~IApplication() = default;

  virtual generic::NotificationList<>& DrawGizmos() = 0;
  // The input focus was gained (true) or lost (false).
  virtual generic::NotificationList<bool>& Focus() = 0;
  // The application was paused (true) or resumed (false).
  virtual generic::NotificationList<bool>& Pause() = 0;
  virtual generic::NotificationList<>& Quit() = 0;
  // A request to quit arrived; the argument is the current AllowQuit.
  virtual generic::NotificationList<bool>& DelayedQuit() = 0;
  virtual bool AllowQuit() const = 0;
  virtual void SetAllowQuit(bool allow) = 0;
  // Raised once per frame, after the routines have been advanced, with the scaled frame time.
  virtual generic::NotificationList<float>& Updated() = 0;

  // Stops the game's time on behalf of locker; it runs again when no locker holds a stop.
  virtual void Stop(const void* locker) = 0;
  virtual void Resume(const void* locker) = 0;
  virtual bool TouchKeyboardIsShown() const = 0;

  // Runs the body's first step inside the call, then steps it once per frame until it ends. A first step
  // that fails passes its error to the caller, and the routine is not kept.
  virtual void StartRoutine(generic::Steps routine) = 0;
};

}  // namespace orvik::framework
