#pragma once

#include <memory>

#include "app/startup/initialization_task.h"

namespace orvik::model {
class IErrorHandler;
}

namespace orvik::app {

struct XELSettings;

// Logs the device into the backend services, retrying behind the error display until it succeeds.
class XelAuthTask {
 public:
  static constexpr float Timeout = 10;
  static constexpr double PollSeconds = 0.05;

  // `settings` names the backend and its application token; `handler` may be null.
  static generic::Steps RunStatic(const XELSettings* settings, model::IErrorHandler* handler);
};

// Refreshes the main account from the backend at the end of start-up, without holding it up.
class RefreshXelAccountTask final : public InitializationTask {
 public:
  bool Supported() const override { return true; }
  TaskType Type() const override { return TaskType::RefreshXelAccount; }
  generic::Steps Run(std::shared_ptr<TaskArguments>) override { return RunStatic(); }

  // Ends once the refresh has finished, whatever its outcome.
  static generic::Steps RunStatic();
};

}  // namespace orvik::app
