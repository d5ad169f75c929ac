#pragma once

#include <memory>
#include <string>

#include "app/startup/initialization_task.h"

namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::framework {
template <class TEventGroup>
class INotifier;
}
namespace orvik::model {
struct ISettingsEvent;
}
namespace orvik::ui {
class ILoader;
class ISoundController;
}  // namespace orvik::ui

namespace orvik::app {

// Loads the built-in texts of the loader in the player's language.
class SmallLocalizationTask final : public InitializationTask {
 public:
  DEPENDENCY(ui::ILoader, Loader);

  bool Supported() const override { return true; }
  TaskType Type() const override { return TaskType::SmallLocalization; }
  generic::Steps Run(std::shared_ptr<TaskArguments> args) override;
  static generic::Steps RunStatic(ui::ILoader* loader);
};

// Serves the sprite requests for the life of the application; it never ends, so it is only launched.
class SpriteManagerTask final : public InitializationTask {
 public:
  bool Supported() const override { return true; }
  TaskType Type() const override { return TaskType::SpriteManager; }
  generic::Steps Run(std::shared_ptr<TaskArguments> args) override;
  static generic::Steps LaunchStatic();
};

// Starts the periodic save of the cached preferences.
class PlayerPrefsTask final : public InitializationTask {
 public:
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);

  bool Supported() const override { return true; }
  TaskType Type() const override { return TaskType::PlayerPrefs; }
  generic::Steps Run(std::shared_ptr<TaskArguments> args) override;
  static generic::Steps RunStatic(generic::IRoutineExecutor* routineExecutor);
};

// Loads the sound clips, then makes the clicker's sounds the ones that play.
class LoadSoundsTask final : public InitializationTask {
 public:
  DEPENDENCY(ui::ISoundController, SoundController);
  DEPENDENCY(framework::INotifier<model::ISettingsEvent>, SettingsNotifier);

  bool Supported() const override { return true; }
  TaskType Type() const override { return TaskType::LoadSounds; }
  generic::Steps Run(std::shared_ptr<TaskArguments> args) override;
  static generic::Steps RunStatic(ui::ISoundController* sound,
                                  framework::INotifier<model::ISettingsEvent>* notifier);
};

// Loads the game's scenes beside the loader: the main scene, the UI of the orientation, then the
// battler and the autochess scenes.
class LoadScenesTask final : public InitializationTask {
 public:
  DEPENDENCY(ui::ILoader, Loader);

  bool Supported() const override { return true; }
  TaskType Type() const override { return TaskType::LoadScenes; }
  generic::Steps Run(std::shared_ptr<TaskArguments> args) override;
  static generic::Steps RunStatic(ui::ILoader* loader);

  static std::string BattlerScene();
  static std::string ChessScene() { return "Chess"; }
  static std::string UIScene();
  // "Enhanced" for the enhanced display type, else "Main".
  static std::string GetSceneTitle();
};

}  // namespace orvik::app
