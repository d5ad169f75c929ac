#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/startup/initialization_task.h"
#include "app/startup/task_type.h"
#include "framework/commands/base_command.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/steps.h"

namespace orvik::framework {
class IGlobalContainer;
class IFactoryContainer;
}  // namespace orvik::framework

namespace orvik::app {

using TaskList = std::vector<std::unique_ptr<InitializationTask>>;

// One entry of a command's run list: the task to run and whether the command waits for it.
struct TaskEntry {
  TaskType type;
  bool wait;
};

// The base of the start-up and account-linking commands: a table of tasks by type, entries that run a
// task and wait for it or launch it beside the command, a list run in order until the command asks to
// stop, and the guard that lets one such command run at a time.
class AbstractCommand : public framework::BaseCommand {
 public:
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);

  // A command stopped before its end (its routine dropped at shutdown) lets the next one run.
  ~AbstractCommand() override;

  // The class name of the command in flight, if any.
  static const std::optional<std::string>& InstanceType();
  static bool HasInstance() { return InstanceType().has_value(); }

  // The main container that the command's tasks are built up from.
  framework::IGlobalContainer* Container = nullptr;

  ITask* FindTask(TaskType type) const;

 protected:
  virtual bool StopExecution() const = 0;
  virtual TaskList CreateTasks() = 0;
  // The routine of one task for this command.
  virtual generic::Steps RunTask(InitializationTask& task) = 0;
  // The class name reported by the guard and its analytics events.
  virtual std::string_view ClassName() const = 0;

  // Fills the table from CreateTasks; a later task of a type replaces an earlier one.
  void RegisterTasks();
  // Runs the task of `type` and waits for it; a missing or unsupported task is skipped.
  generic::Steps Run(TaskType type);
  // Starts the task of `type` beside the command and goes on at once.
  generic::Steps Launch(TaskType type);
  // Runs the entries in order, stopping after any entry once StopExecution is true. An entry that
  // throws shows the error and stops the command.
  generic::Steps Execute(std::vector<generic::Steps> list);
  // The routines of a run list, in its order.
  std::vector<generic::Steps> Entries(const std::vector<TaskEntry>& list);

  // True when another command is in flight (and this one must do nothing); otherwise marks this one.
  bool CheckInstance();
  void ClearInstance();
  // Whether an entry of the running list threw.
  bool Failed() const { return _failed; }

  static void LogTime(std::string_view text);
  // Builds the task up when it is not yet, and runs it with `args` (fresh ones when none).
  static generic::Steps BuildAndRun(InitializationTask* task, framework::IFactoryContainer* container,
                                    std::shared_ptr<TaskArguments> args);

 private:
  InitializationTask* Prepare(TaskType type, std::string_view verb);
  generic::Steps Guarded(generic::Steps entry);
  generic::Steps ShowFailure(std::string message);

  std::unordered_map<TaskType, std::unique_ptr<InitializationTask>> _tasks;
  bool _failed = false;
  bool _holdsInstance = false;
};

}  // namespace orvik::app
