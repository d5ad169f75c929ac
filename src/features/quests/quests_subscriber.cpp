/*
 * Turns obstacle events into quest progress and runs the background renewal of the daily cycle.
 * The handlers keep no count of their own; they pass kills, taps and crits on through
 * QuestNotifier. The routine starts on injection, wakes at intervals to ask RenewalDue and, when a
 * renewal is due, sends it and waits for its end before looking again.
 */
#include "features/quests/quests_subscriber.h"

#include "config/enumerations/enumerations.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "model/events/clicker_event_args.h"
#include "model/events/gameplay_events.h"
#include "model/events/quest_events.h"
#include "model/obstacles/obstacle.h"
#include "model/quests/quests_controller.h"
#include "model/time/date_time_provider.h"
#include "model/ui/view_type.h"
#include "net/features/profile_requests.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "net/session/online_controller.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::quests {

using config::QuestType;
using model::QuestEvents;

void QuestsSubscriber::OnInjected() {
  Please(true);
  // An updater left from an earlier injection is stopped first, since two loops could each send a
  // renewal.
  if (_updater) RoutineExecutor->StopRoutine(_updater);
  _updater = RoutineExecutor->StartRoutine(QuestsUpdater());
}

void QuestsSubscriber::OnDispose() {
  Please(false);
  if (_updater && RoutineExecutor) RoutineExecutor->StopRoutine(_updater);
  _updater = nullptr;
}

void QuestsSubscriber::Please(bool subscribe) {
  if (!GameplayNotifier) return;
  GameplayNotifier->Please<model::GameplayEvents::ObstacleDestroyed>(subscribe, this,
                                                                     &QuestsSubscriber::OnObstacleDestroyed);
  GameplayNotifier->Please<model::GameplayEvents::ObstacleTapped>(subscribe, this,
                                                                  &QuestsSubscriber::OnObstacleTapped);
}

void QuestsSubscriber::OnObstacleDestroyed(model::IObstacle* obstacle) {
  if (!obstacle) return;
  if (obstacle->Type() == model::ObstacleType::Mob)
    QuestEvents::Increase(*QuestNotifier, QuestType::KillMonsters, 1, 0);
  if (obstacle->Type() == model::ObstacleType::Boss)
    QuestEvents::Increase(*QuestNotifier, QuestType::KillBosses, 1, 0);
}

void QuestsSubscriber::OnObstacleTapped(std::shared_ptr<const model::ObstacleTappedEventArgs> args) {
  // A crit is a tap too and raises both kinds by 1. The tap counts even when args is null.
  QuestEvents::Increase(*QuestNotifier, QuestType::DoTaps, 1, 0);
  if (args && args->Type == model::TapType::Crit)
    QuestEvents::Increase(*QuestNotifier, QuestType::DoCrits, 1, 0);
}

bool QuestsSubscriber::RenewalDue() const {
  const model::IEverydayQuestData* everyday = QuestsController->Everyday();
  if (!OnlineController->Connected() || !everyday) return false;
  // The cycle gets a minute of grace: one that expires at 12:00 is due from 12:01 on.
  if (DateTimeProvider->OnlineSyncTime() < everyday->ExpiresAt() + generic::TimeSpan::FromMinutes(1))
    return false;
  // The open screen renews the cycle itself.
  return !ScreenManager->ViewActive(model::ViewType::DailyTasksView);
}

generic::Steps QuestsSubscriber::QuestsUpdater() {
  while (true) {
    co_yield generic::Wait::Seconds(CheckSeconds);
    if (!RenewalDue()) continue;
    // A refused renewal is told, and asked again after the pause.
    auto task = net::quest_requests::RegenerateDailies();
    if (NetworkingNotifier) net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
    // The wait below ends when the task is done, whatever the outcome, so this loop never has two
    // renewals under way.
    net::Send(task, *RequestController);
    while (!task->IsDone) co_yield generic::NextFrame();
    // The loop begins with its own wait, so the next look comes 120 + 60 = 180 seconds after the
    // task is done.
    co_yield generic::Wait::Seconds(AfterRenewalSeconds);
  }
}

}  // namespace orvik::features::quests
