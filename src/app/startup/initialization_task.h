#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup/task_arguments.h"
#include "app/startup/task_type.h"
#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"

namespace orvik::framework {
class IFactoryContainer;
}

namespace orvik::platform {
class World;
}

namespace orvik::app {

// A start-up step as a command's task table holds it.
class ITask {
 public:
  virtual ~ITask() = default;
  // The step runs on this build's platform.
  virtual bool Supported() const = 0;
  // The step has had its dependencies injected.
  virtual bool Initialized() const = 0;
  virtual TaskType Type() const = 0;
};

// The base of every start-up and account-linking step: injected on first use, then run as a routine
// with the command's shared arguments.
class InitializationTask : public ITask, public framework::IDependent, public generic::Tracked {
 public:
  bool Initialized() const override { return _initialized; }
  void OnInjected() override { _initialized = true; }

  // The step's routine; a task object may be run more than once by its command.
  virtual generic::Steps Run(std::shared_ptr<TaskArguments> args) = 0;

  // A start-up analytics event on the shell's trackers: "error_message" when `error` has more than
  // white space, "progress_value" when `value` is not 0, and always "accid". A name longer than 30
  // characters is sent as its characters 0-9 and 20-29.
  static void TrackEvent(std::string_view state, std::string_view error = {}, float value = 0);
  // The name an event is sent under.
  static std::string EventName(std::string_view state);

  // The world that the scene operations load into: the application's, set when it starts.
  static void SetWorld(platform::World* world);
  static platform::World* World();
  // Additive scene loads and unloads, each waited for; an unknown scene fails the routine.
  static generic::Steps LoadSceneRoutine(std::string sceneName);
  static void LoadSceneInstant(const std::string& scene);
  static generic::Steps LoadSceneAsync(std::string sceneName);
  static generic::Steps LoadScenesAsync(std::vector<std::string> scenes);
  static generic::Steps UnloadSceneAsync(std::string sceneName);
  static generic::Steps UnloadScenesAsync(std::vector<std::string> scenes);

 private:
  bool _initialized = false;
};

// The backend account id in its 36-character form, or the all-zero id while there is none.
std::string MainAccountIdText();

}  // namespace orvik::app
