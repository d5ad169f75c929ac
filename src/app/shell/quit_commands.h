#pragma once

#include <memory>

#include "framework/commands/base_command.h"

namespace orvik::framework {
class IApplication;
class ICommandRunner;
class IFactoryContainer;
}  // namespace orvik::framework
namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::model {
class IGameplayController;
}
namespace orvik::net {
class IValidationController;
}

namespace orvik::app {

// Answers a quit request by quitting at once, once per game.
class UnexpectedQuitCommand final : public framework::Command<bool> {
 public:
  DEPENDENCY(framework::IApplication, Application);
  void Execute(bool allowQuit) override;
  // The quit is the game's: the next game a process starts answers its own quit request.
  static void Reset() { _quitting = false; }

 private:
  static inline bool _quitting = false;
};

// Answers a quit request on the builds that save on quit: refuses it, sends the batched changes and
// the pending progress with a save to the server, then quits, whatever the flush's outcome.
class DelayedSaveCommand final : public framework::Command<bool> {
 public:
  // How long the quit waits, after the progress has gone, for the other requests still queued.
  static constexpr float QueueTimeoutSeconds = 4;

  DEPENDENCY(framework::IFactoryContainer, Services);
  DEPENDENCY(net::IValidationController, ValidationController);
  DEPENDENCY(framework::IApplication, Application);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);

  void Execute(bool allowQuit) override;
  // The quit is the game's: the next game a process starts answers its own quit request.
  static void Reset() { _quitting = false; }

 private:
  void Quit();
  generic::Steps QuitRoutine();
  static inline bool _quitting = false;
};

// Before the game quits, or on mobile when it goes to the background: the preferences go to disk and
// the queued progress to the server at once.
class PrepareAndSaveCommand final : public framework::Command<bool> {
 public:
  DEPENDENCY(framework::ICommandRunner, CommandRunner);
  DEPENDENCY(framework::IFactoryContainer, Services);
  DEPENDENCY(net::IValidationController, ValidationController);

  void Execute(bool) override;
};

// Schedules the week's local notifications when they are wanted and the device allows them; a failure
// is logged and goes no further.
void ScheduleLocalNotifications(framework::IFactoryContainer& services);

// Whether the mode being played saves a snapshot with its flush: the main clicker and custom levels,
// and the clicker too before the gameplay controller exists.
bool SavesInMode(const model::IGameplayController* gameplay);
bool SavesInMode(framework::IFactoryContainer& services);

}  // namespace orvik::app
