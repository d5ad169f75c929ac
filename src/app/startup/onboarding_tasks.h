#pragma once

#include <optional>

#include <memory>

#include "app/startup/initialization_task.h"
#include "generic/routines/steps.h"

namespace orvik::ui {
class ILoader;
}

namespace orvik::app {

// Shows the loader for a returning player; a new player sees the onboarding game instead.
class ShowLoaderTask : public InitializationTask {
 public:
  DEPENDENCY(ui::ILoader, Loader);

  bool Supported() const override { return true; }
  TaskType Type() const override { return TaskType::ShowLoader; }
  generic::Steps Run(std::shared_ptr<TaskArguments> args) override;
  // Switches the loader on and fades it in over two seconds, unless it is shown already.
  generic::Steps ShowLoader();
};

// For a new player: waits until the onboarding game has been handed over, then shows the loader.
class WaitTutorialFinishedTask final : public ShowLoaderTask {
 public:
  TaskType Type() const override { return TaskType::WaitTutorialFinished; }
  generic::Steps Run(std::shared_ptr<TaskArguments> args) override;
};

// Loads the onboarding game of the player's account group beside the game and starts it.
class ShowTutorialTask {
 public:
  // True from the moment the onboarding scene starts loading until the hand-over clears it.
  static inline bool ShowingTutorial = false;
  // The account group that chose the game; -1 until one is chosen.
  static inline int AccountGroupId = -1;

  static generic::Steps Perform();
  // "Mindgame" for the group of the card mind-game, else "TinyClicker".
  static const char* SceneFor(int group) { return group == 101 ? "Mindgame" : "TinyClicker"; }
};

}  // namespace orvik::app
