/*
 * Opens the labyrinth from the sieges already held, or fetches them first. Execute and Refresh
 * both go through OpenIfPossible, so the same age test decides before and after the request.
 */
#include "features/sieges/commands/show_labyrinth_command.h"

#include "features/sieges/requests/labyrinth_requests.h"
#include "generic/routines/routine_executor.h"
#include "model/players/user_profile.h"
#include "model/realm/realms_controller.h"
#include "model/time/date_time_provider.h"
#include "model/ui/view_type.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"
#include "net/session/online_controller.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::sieges {

void ShowLabyrinthCommand::Execute() {
  if (!RealmsController->LabyrinthEnabled(UserProfile->RealmId())) return;
  if (OpenIfPossible()) return;
  RoutineExecutor->StartRoutine(Retained(Refresh()));
}

bool ShowLabyrinthCommand::OpenIfPossible() {
  // The age is taken on the synced online clock: a stamp 15 s old still opens the screen, one of
  // 16 s does not.
  const double age =
      (DateTimeProvider->OnlineSyncTime() - LabyrinthRequests->ActiveSieges().TimeStamp).TotalSeconds();
  if (age > FreshSeconds) return false;
  ScreenManager->OpenPanelByView(model::ViewType::Labyrinth, {}, true, true);
  return true;
}

generic::Steps ShowLabyrinthCommand::Refresh() {
  auto task = LabyrinthRequests->GetActiveSieges();
  if (!task) co_return;
  net::Send(task, *RequestController, net::RequestSpinner::Show);
  while (!task->IsDone) co_yield generic::NextFrame();
  // The result is dropped on purpose: sieges still stale after the answer open nothing and start
  // no second request.
  if (task->Success() && OnlineController->Connected()) OpenIfPossible();
}

}  // namespace orvik::features::sieges
