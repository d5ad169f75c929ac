#include "app/startup/continue_game_command.h"

#include "app/composition/startup_tasks.h"
#include "net/session/online_controller.h"

namespace orvik::app {

void ContinueGameCommand::Execute(framework::IGlobalContainer* payload) {
  if (CheckInstance()) return;
  Container = payload;
  Arguments->CheckContentHash = true;
  OnlineController->Disconnect();
  RoutineExecutor->StartRoutine(Retained(InitializeRoutine()));
}

TaskList ContinueGameCommand::CreateTasks() { return composition::ReconnectTasks(); }

generic::Steps ContinueGameCommand::InitializeRoutine() {
  RegisterTasks();
  co_yield Execute(Entries(composition::ReconnectList()));
  ClearInstance();
}

}  // namespace orvik::app
