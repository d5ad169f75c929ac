/*
 * Runs the first start from claim to finish: Execute takes the command slot, fills the task table
 * and starts the routine, which runs the list and then checks the connection.
 */
#include "app/startup/initialize_command.h"

#include "app/composition/startup_tasks.h"
#include "app/startup/continue_game_command.h"
#include "framework/container/factory_container.h"
#include "net/session/online_controller.h"

namespace orvik::app {

void InitializeCommand::Execute(framework::IGlobalContainer* mainContainer) {
  if (CheckInstance()) return;
  InitializationTask::TrackEvent("inicom_prepare");
  Container = mainContainer;
  RegisterTasks();
  InitializationTask::TrackEvent("inicom_start");
  RoutineExecutor->StartRoutine(Retained(InitializeRoutine()));
}

TaskList InitializeCommand::CreateTasks() { return composition::FirstStartTasks(); }

generic::Steps InitializeCommand::InitializeRoutine() {
  co_yield Execute(Entries(composition::FirstStartList()));
  // Must precede CheckConnection: the reconnect command claims the same slot and would otherwise
  // be refused.
  ClearInstance();
  // A quit or a failed entry ends here, without an attempt to reconnect.
  if (StopExecution() || Failed()) {
    InitializationTask::TrackEvent("inicom_stopped");
    co_return;
  }
  InitializationTask::TrackEvent("inicom_finish");
  CheckConnection();
}

void InitializeCommand::CheckConnection() {
  auto* online = Container->TryResolve<net::IOnlineController>();
  if (online && online->Connected()) return;
  auto reconnect = std::make_shared<ContinueGameCommand>();
  // Injection comes first because Execute uses the controller and the executor at once.
  Container->BuildUp(*reconnect);
  reconnect->Execute(Container);
}

}  // namespace orvik::app
