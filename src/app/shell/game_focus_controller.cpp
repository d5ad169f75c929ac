/*
 * Turns pause and focus events into a restore of the game after a long absence. The pause handler
 * records the moment on two clocks, and the return handler compares both with the configured
 * threshold and starts RestoringRoutine. The routine's handle doubles as the mark that a restore
 * is under way, so a second return meanwhile starts nothing.
 */
#include "app/shell/game_focus_controller.h"

#include "app/startup/continue_game_command.h"
#include "config/constants/global_config.h"
#include "features/analytics/request_stats_collector.h"
#include "framework/container/factory_container.h"
#include "framework/core/application.h"
#include "generic/routines/routine_executor.h"
#include "generic/time/clock.h"
#include "model/events/global_events.h"
#include "net/session/online_controller.h"
#include "net/session/split.h"

namespace orvik::app {

using model::GlobalEvents;

void GameFocusController::OnInjected() { Please(true); }

void GameFocusController::OnDispose() { Please(false); }

void GameFocusController::Please(bool subscribe) {
  // The same test guards subscribing and unsubscribing, so both do nothing on platforms without
  // these events.
  if (!net::Split::UsePauseFocus()) return;
  GlobalNotifier->Please<GlobalEvents::GameUnpausedOrGainedFocus>(
      subscribe, this, &GameFocusController::OnUnpausedOrGainedFocus);
  GlobalNotifier->Please<GlobalEvents::GamePausedOrLostFocus>(subscribe, this,
                                                              &GameFocusController::OnGamePausedOrLostFocus);
}

double GameFocusController::TimeWithoutCalculation() const {
  auto* config = GlobalContainer->TryResolve<config::IGlobalConfig>();
  // Without a config the threshold is 0, which no elapsed time falls below, so every absence leads
  // to a restore.
  return config ? config->TimeWithoutCalculation() : 0;
}

bool GameFocusController::Restoring() const {
  return generic::RoutineExtensions::IsWorking(_restoringRoutine.get());
}

void GameFocusController::OnGamePausedOrLostFocus(bool) {
  features::analytics::RequestStatsCollector::Flush();
  _plinthDeactivationTime = Clock->SinceStart();
  _systemDeactivationTime = Clock->UtcNow();
}

// The ads, purchases, account selection and account-link checks join here with their features.
void GameFocusController::OnUnpausedOrGainedFocus() {
  if (!OnlineController->Connected()) return;
  if (Restoring()) return;
  if (Application->TouchKeyboardIsShown()) return;
  double threshold = TimeWithoutCalculation();
  double game = (Clock->SinceStart() - _plinthDeactivationTime).TotalSeconds();
  double wall = (Clock->UtcNow() - _systemDeactivationTime).TotalSeconds();
  // Either clock is enough to restore. With a threshold of 60, 5 seconds on the game clock and 300
  // on the wall clock go on, while 5 and 20 return here.
  if (game < threshold && wall < threshold) return;
  _restoringRoutine = RoutineExecutor->StartRoutine(RestoringRoutine());
}

generic::Steps GameFocusController::RestoringRoutine() {
  co_yield generic::NextFrame();
  GlobalNotifier->Notify<GlobalEvents::GameStopped>(model::StopArgs{"FocusRestoring", false});
  co_yield generic::NextFrame();
  // Asked only after the stop and a further frame, so a session lost in between is still noticed.
  if (!OnlineController->Connected()) {
    auto reconnect = std::make_shared<ContinueGameCommand>();
    GlobalContainer->BuildUp(*reconnect);
    reconnect->Execute(GlobalContainer.Get());
    reconnect.reset();
    while (!OnlineController->Connected()) co_yield generic::NextFrame();
  }
  _restoringRoutine.reset();
}

}  // namespace orvik::app
