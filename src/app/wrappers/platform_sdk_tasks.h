#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/startup/initialization_task.h"
#include "engine/split/platform_split.h"

namespace orvik::app {

// Marks that the parts depending on the player's tracking consent may start; only Apple's builds ask.
class IosATTTask final : public InitializationTask {
 public:
  static inline bool AppTransparencyTrackingInited = false;
  static bool IsSupported() { return engine::SplitBase::CurrentPlatform() == engine::Platform::Apple; }
  static void InitATTDependentParts() { AppTransparencyTrackingInited = true; }

  bool Supported() const override { return IsSupported(); }
  TaskType Type() const override { return TaskType::IosATTTask; }
  generic::Steps Run(std::shared_ptr<TaskArguments>) override { return RunStatic(); }
  static generic::Steps RunStatic();
};

// Keeps the screen in the game's orientation for the first seconds of a mobile run.
class ForceOrientationTask final : public InitializationTask {
 public:
  static constexpr double Seconds = 20;
  static bool IsSupported();

  bool Supported() const override { return IsSupported(); }
  TaskType Type() const override { return TaskType::ForceOrientation; }
  generic::Steps Run(std::shared_ptr<TaskArguments>) override { return TaskRun(); }
  static generic::Steps TaskRun();
};

// Makes the play-games services the social platform for a player new on this device.
class GooglePlayGamesTask final : public InitializationTask {
 public:
  // The platform's switch to the play-games services; the desktop build has none.
  static inline std::function<void()> Activate;

  bool Supported() const override { return true; }
  TaskType Type() const override { return TaskType::GooglePlayGames; }
  generic::Steps Run(std::shared_ptr<TaskArguments>) override { return TaskRun(); }
  static generic::Steps TaskRun();
};

}  // namespace orvik::app
