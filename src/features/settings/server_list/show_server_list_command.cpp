/*
 * Fetches the realms, sorts them and opens the server list popup. The work is a routine that waits
 * frame by frame for the request, and the mediator gets its data before the popup is requested.
 */
#include "features/settings/server_list/show_server_list_command.h"

#include <algorithm>

#include "features/realms/requests/realm_requests.h"
#include "features/settings/server_list/server_list_mediator.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "model/players/user_profile.h"
#include "model/ui/view_type.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::settings {

void ShowServerListCommand::Execute() { RoutineExecutor->StartRoutine(Retained(ExecuteImpl())); }

generic::Steps ShowServerListCommand::ExecuteImpl() {
  auto task = RealmRequests->GetRealms();
  // A refused list is told and shows nothing; a lost connection stops the game.
  if (NetworkingNotifier) net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  // A successful task without a result also ends here, so the dereference below is valid.
  if (!task->Success() || !task->Result) co_return;
  // A copy, so that sorting leaves the task's own result as it arrived.
  std::vector<model::RealmInfo> realms = *task->Result;
  // Records with equal ids keep the order they came in.
  std::ranges::stable_sort(realms, {}, &model::RealmInfo::Id);
  ServerListMediator->SetData(UserProfile->RealmId(), std::move(realms));
  ScreenManager->ShowPopup(model::ViewType::ServerList);
}

}  // namespace orvik::features::settings
