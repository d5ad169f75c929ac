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

// Decides before anything is shown whether the onboarding game is skipped because the player already
// has progress: the completion mark on this device, or an account that the portal identity already has.
class DetectTutorialTask final : public InitializationTask {
 public:
  static inline bool SkipTutorial = false;

  bool Supported() const override { return true; }
  TaskType Type() const override { return TaskType::DetectTutorial; }
  generic::Steps Run(std::shared_ptr<TaskArguments>) override { return CheckRoutine(); }

  static generic::Steps CheckRoutine();
  // One backend lookup: `result` becomes 1 for an existing account, -1 for none, 0 to ask again.
  static generic::Steps Request(std::shared_ptr<int> result, int k);
};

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
