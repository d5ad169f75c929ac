#pragma once

#include <memory>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/routine.h"
#include "generic/time/date_time.h"
#include "generic/time/time_span.h"

namespace orvik::framework {
class IApplication;
class IFactoryContainer;
class IGlobalContainer;
}  // namespace orvik::framework
namespace orvik::generic {
class IClock;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::net {
class IOnlineController;
}

namespace orvik::app {

// On the platforms that pause: remembers when the game went to the background and, back after a long
// enough absence, stops the running game and reconnects it when the session was lost meanwhile.
class GameFocusController final : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(framework::IApplication, Application);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(net::IOnlineController, OnlineController);
  DEPENDENCY(framework::IGlobalContainer, GlobalContainer);
  DEPENDENCY(generic::IClock, Clock);

  void OnInjected() override;
  void OnDispose() override;

  void OnGamePausedOrLostFocus(bool);
  void OnUnpausedOrGainedFocus();
  generic::Steps RestoringRoutine();
  bool Restoring() const;

 private:
  void Please(bool subscribe);
  // Seconds away after which the game is restored: the constants' "time_without_calculation".
  double TimeWithoutCalculation() const;

  generic::TimeSpan _plinthDeactivationTime;
  generic::DateTime _systemDeactivationTime = generic::DateTime::MinValue();
  std::shared_ptr<generic::IRoutine> _restoringRoutine;
};

}  // namespace orvik::app
