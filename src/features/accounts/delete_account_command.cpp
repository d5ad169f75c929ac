/*
 * Runs the account deletion as a routine: input is switched off, the request is sent, and input
 * comes back once the task is done.
 */
#include "features/accounts/delete_account_command.h"

#include "framework/events/notifier.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "model/events/gameplay_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "net/features/profile_requests.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"

namespace orvik::features::accounts {

void DeleteAccountCommand::Execute() { RoutineExecutor->StartRoutine(Retained(Delete())); }

generic::Steps DeleteAccountCommand::Delete() {
  // The command passes itself in both calls, so the later one releases the hold taken here.
  GameplayController->ToggleInteraction(false, this);
  auto task = net::profile_requests::DeleteAccount();
  // A deletion the server turns down is not asked for: it is told, and the player may ask again.
  if (NetworkingNotifier) net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  // Sent after the refusal handling is attached, so that it is in place before an answer can
  // arrive.
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  // The wait looks only at IsDone, so input returns after a refusal too.
  GameplayController->ToggleInteraction(true, this);
}

void BindAccountCommands(framework::INotifier<model::IGameplayEvent>& gameplay) {
  gameplay.Bind<model::GameplayEvents::DeleteAccount, DeleteAccountCommand>();
}

}  // namespace orvik::features::accounts
