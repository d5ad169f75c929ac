#pragma once

#include <memory>

#include "app/startup/initialization_task.h"

namespace orvik::model {
class IErrorHandler;
}
namespace orvik::net {
class ICommonSessionController;
}

namespace orvik::app {

// Waits until the onboarding game has finished, hands the player's choices to the later tasks,
// restarts the session when the player switched to an existing account inside it, and unloads it.
class HideTutorialTask final : public InitializationTask {
 public:
  DEPENDENCY(net::ICommonSessionController, SessionController);
  DEPENDENCY(model::IErrorHandler, ErrorHandler);

  bool Supported() const override { return true; }
  TaskType Type() const override { return TaskType::HideTutorial; }
  generic::Steps Run(std::shared_ptr<TaskArguments> args) override;
};

}  // namespace orvik::app
