/*
 * Runs a command's tasks as routines, one command at a time in the process. CheckInstance claims a
 * shared slot, RegisterTasks fills the table, Entries turns a run list into routines and Execute
 * steps them in order. Each entry goes through Guarded, which turns an exception into a logged and
 * displayed failure and sets the flag that ends the list. ClearInstance, or the destructor of a
 * command dropped midway, frees the slot.
 */
#include "app/startup/abstract_command.h"

#include <exception>
#include "app/wrappers/crash_reports.h"

#include "framework/container/factory_container.h"
#include "framework/core/logger.h"
#include "generic/routines/routine.h"
#include "model/networking/error_handler.h"
#include "model/stats/analytics.h"

namespace orvik::app {

namespace {

// One slot shared by all commands, whatever their class; empty means that none is in flight.
std::optional<std::string>& RunningCommand() {
  static std::optional<std::string> running;
  return running;
}

}  // namespace

const std::optional<std::string>& AbstractCommand::InstanceType() { return RunningCommand(); }

AbstractCommand::~AbstractCommand() {
  // A command that CheckInstance refused never held the slot, so its destruction must not free it
  // for the one still running.
  if (_holdsInstance) RunningCommand().reset();
}

ITask* AbstractCommand::FindTask(TaskType type) const {
  auto found = _tasks.find(type);
  return found == _tasks.end() ? nullptr : found->second.get();
}

void AbstractCommand::RegisterTasks() {
  for (auto& task : CreateTasks()) {
    if (!task) continue;
    TaskType type = task->Type();
    // Tasks are owned by the table; the type is read first because the pointer is moved away here.
    _tasks[type] = std::move(task);
  }
}

InitializationTask* AbstractCommand::Prepare(TaskType type, std::string_view verb) {
  LogTime(std::string(verb) + " " + generic::EnumToString(type));
  auto found = _tasks.find(type);
  if (found == _tasks.end() || !found->second->Supported()) return nullptr;
  InitializationTask* task = found->second.get();
  // Injection waits until a task is about to run, so unsupported tasks, and those no list names,
  // are not built up.
  if (!task->Initialized() && Container) Container->BuildUp(*task);
  return task;
}

generic::Steps AbstractCommand::Run(TaskType type) {
  InitializationTask* task = Prepare(type, "Run");
  if (!task) co_return;
  const std::string name = generic::EnumToString(type);
  CrashlyticsWrapper::SetCustomKey("game_step", "task " + name + " runned");
  // The task's routine is nested here, so the "run finished" key is set only if it ends without
  // throwing.
  co_yield RunTask(*task);
  CrashlyticsWrapper::SetCustomKey("game_step", "task " + name + " run finished");
}

generic::Steps AbstractCommand::Launch(TaskType type) {
  InitializationTask* task = Prepare(type, "Launch");
  if (!task) co_return;
  CrashlyticsWrapper::SetCustomKey("game_step", "task " + generic::EnumToString(type) + " launched");
  // The launched routine has its own guard because it is stepped by the executor, outside the
  // guard that Execute puts round this entry.
  RoutineExecutor->StartRoutine(Retained(Guarded(RunTask(*task))));
}

generic::Steps AbstractCommand::Execute(std::vector<generic::Steps> list) {
  for (auto& entry : list) {
    co_yield Guarded(std::move(entry));
    // Checked after an entry, not during it. A launched task that fails later sets the same flag,
    // so the list then stops once the entry in progress has ended.
    if (_failed || StopExecution()) break;
  }
}

std::vector<generic::Steps> AbstractCommand::Entries(const std::vector<TaskEntry>& list) {
  std::vector<generic::Steps> routines;
  routines.reserve(list.size());
  for (const TaskEntry& entry : list) routines.push_back(entry.wait ? Run(entry.type) : Launch(entry.type));
  return routines;
}

// Steps the entry by hand, so that an error thrown anywhere inside it ends here and not in the
// executor that steps the whole command.
generic::Steps AbstractCommand::Guarded(generic::Steps entry) {
  // A plain nested yield would leave the stepping to the executor, and the catch blocks below
  // would not see the exception.
  auto routine = generic::Routine::Make(std::move(entry));
  std::string failure;
  while (true) {
    try {
      if (!routine->MoveNext()) break;
    } catch (const std::exception& error) {
      failure = error.what();
    } catch (...) {
      failure = "unknown error";
    }
    if (!failure.empty()) break;
    // One step per frame. The yield stands outside the try block because a coroutine may not
    // suspend inside a catch handler.
    co_yield generic::NextFrame();
  }
  if (failure.empty()) co_return;
  // Set before the error is shown, so Execute already sees the failure while the message is up.
  _failed = true;
  framework::Logger::LogError("[" + std::string(ClassName()) + "] a start-up step failed: " + failure);
  co_yield ShowFailure(failure);
}

generic::Steps AbstractCommand::ShowFailure(std::string message) {
  // With no container or no handler in it, the failure is only logged and the routine ends.
  auto* handler = Container ? Container->TryResolve<model::IErrorHandler>() : nullptr;
  if (!handler) co_return;
  co_yield handler->ShowError(model::NetworkingException(message), message);
}

bool AbstractCommand::CheckInstance() {
  generic::Json props = generic::Json::MakeObject();
  props.Set("accid", MainAccountIdText());
  auto& running = RunningCommand();
  if (running) {
    props.Set("inst", *running);
    props.Set("curr", std::string(ClassName()));
    model::analytics::TrackEvent("command_error", props, model::analytics::ShellTrackers);
    return true;
  }
  // Claimed before the launch event is sent and held until ClearInstance or destruction.
  running = std::string(ClassName());
  _holdsInstance = true;
  props.Set("curr", *running);
  model::analytics::TrackEvent("command_lnch", props, model::analytics::ShellTrackers);
  return false;
}

void AbstractCommand::ClearInstance() {
  RunningCommand().reset();
  _holdsInstance = false;
}

void AbstractCommand::LogTime(std::string_view text) { framework::Logger::Log(text); }

generic::Steps AbstractCommand::BuildAndRun(InitializationTask* task, framework::IFactoryContainer* container,
                                            std::shared_ptr<TaskArguments> args) {
  if (!task) co_return;
  if (!task->Initialized() && container) container->BuildUp(*task);
  if (!args) args = std::make_shared<TaskArguments>();
  co_yield task->Run(std::move(args));
}

}  // namespace orvik::app
