#pragma once

#include <memory>

#include "app/startup/initialization_task.h"

namespace orvik::config {
class GameInitializer;
class ConfigProvider;
}  // namespace orvik::config
namespace orvik::model {
class IErrorHandler;
}
namespace orvik::ui {
class ILoader;
}

namespace orvik::app {

// Brings the bundles and the content files to the device, reusing the entry point's load when it has
// finished and waiting for it while it runs.
class LoadResourcesTask final : public InitializationTask {
 public:
  DEPENDENCY(model::IErrorHandler, ErrorHandler);
  DEPENDENCY(ui::ILoader, Loader);

  bool Supported() const override { return true; }
  TaskType Type() const override { return TaskType::LoadResources; }
  generic::Steps Run(std::shared_ptr<TaskArguments> args) override;

  // The "--special_resources_order" switch: the entry point's load under the onboarding game ends first.
  static bool SpecialMode();
};

// Loads the downloaded tables, configures every config object and loads the texts, each step tried
// again behind the start-up error until it succeeds.
class InitializeConfigsTask final : public InitializationTask {
 public:
  DEPENDENCY(config::GameInitializer, Initializer);
  DEPENDENCY(model::IErrorHandler, ErrorHandler);
  DEPENDENCY(ui::ILoader, Loader);

  InitializeConfigsTask();
  ~InitializeConfigsTask() override;

  bool Supported() const override { return true; }
  TaskType Type() const override { return TaskType::InitConfigs; }
  generic::Steps Run(std::shared_ptr<TaskArguments> args) override;

  generic::Steps RunStatic(config::GameInitializer* initializer, model::IErrorHandler* handler);
  generic::Steps Step(int k, config::GameInitializer* initializer, model::IErrorHandler* handler, bool wait);
  generic::Steps Finish(config::GameInitializer* initializer, model::IErrorHandler* handler, bool wait);

  // The error sent with "init_configs_failed" when the configure pass failed without a text.
  static constexpr const char* UnknownError = "<configure failed without an error text>";

 private:
  std::unique_ptr<config::ConfigProvider> _provider;
};

}  // namespace orvik::app
