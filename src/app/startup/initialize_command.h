#pragma once

#include <memory>
#include <string_view>

#include "app/startup/abstract_command.h"
#include "app/startup/task_arguments.h"
#include "framework/commands/command.h"

namespace orvik::framework {
class IGlobalContainer;
}

namespace orvik::app {

// The first start: runs the whole start-up list once the game has started, and reconnects at once when
// it ends without a live session.
class InitializeCommand : public AbstractCommand, public framework::ICommand<framework::IGlobalContainer*> {
 public:
  using AbstractCommand::Execute;
  void Execute(framework::IGlobalContainer* mainContainer) override;

  std::shared_ptr<TaskArguments> Arguments = std::make_shared<TaskArguments>();

 protected:
  bool StopExecution() const override { return Arguments->Quit; }
  TaskList CreateTasks() override;
  generic::Steps RunTask(InitializationTask& task) override { return task.Run(Arguments); }
  std::string_view ClassName() const override { return "InitializeCommand"; }

  virtual generic::Steps InitializeRoutine();
  // Hands over to the reconnect command when the session is not connected.
  void CheckConnection();
};

}  // namespace orvik::app
