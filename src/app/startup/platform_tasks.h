#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "app/startup/initialization_task.h"

namespace orvik::app {

// The Steam login start; only Steam-based platforms do anything.
class SteamTask final : public InitializationTask {
 public:
  static bool IsSupported();
  bool Supported() const override { return IsSupported(); }
  TaskType Type() const override { return TaskType::Steam; }
  generic::Steps Run(std::shared_ptr<TaskArguments> args) override;
  static generic::Steps TaskRun(std::function<void()> onQuit);
};

// The web portal start; only the web platform does anything.
class WebPlatformTask final : public InitializationTask {
 public:
  static bool IsSupported();
  bool Supported() const override { return IsSupported(); }
  TaskType Type() const override { return TaskType::WebPlatform; }
  generic::Steps Run(std::shared_ptr<TaskArguments> args) override;
  static generic::Steps TaskRun();
};

// Turns the device into the game's orientation family at start, then lets it rotate within it.
class SwitchOrientationTask final : public InitializationTask {
 public:
  bool Supported() const override;
  TaskType Type() const override { return TaskType::SwitchOrientation; }
  generic::Steps Run(std::shared_ptr<TaskArguments> args) override;
  static generic::Steps TaskRun();
  static void LogOrientation(std::string_view message);
};

// Never supported.
class VisualCppTask final : public InitializationTask {
 public:
  bool Supported() const override { return false; }
  TaskType Type() const override { return TaskType::VisualCppTask; }
  generic::Steps Run(std::shared_ptr<TaskArguments> args) override;
};

// Waits two seconds of real time on Apple platforms.
class IosNotificationsTask final : public InitializationTask {
 public:
  static bool IsSupported();
  bool Supported() const override { return IsSupported(); }
  TaskType Type() const override { return TaskType::InitIosNotifications; }
  generic::Steps Run(std::shared_ptr<TaskArguments> args) override;
};

}  // namespace orvik::app
