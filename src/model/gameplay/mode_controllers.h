// What the gameplay controller needs of the controller that plays each tapping mode.
#pragma once

#include <memory>

#include "generic/events/pair.h"

namespace orvik::generic {
class Steps;
}  // namespace orvik::generic

namespace orvik::model {

class IObstacle;
class ObstacleTappedEventArgs;

// The level state that the HUD and the interaction lock read from a mode controller.
class IClickerGameController {
 public:
  virtual ~IClickerGameController() = default;
  virtual bool IsBossLevel() const = 0;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool value) = 0;
  virtual void RefreshLevelTarget() = 0;
};

// The calls through which the gameplay controller runs a mode and routes input to it.
class IClickerControllerBase {
 public:
  virtual ~IClickerControllerBase() = default;
  virtual generic::Steps ActivateRoutine() = 0;
  virtual void OnDeactivate() = 0;
  virtual void OnScrollSwitch() = 0;
  virtual void Update(float deltaTime) = 0;
  virtual void OnSceneTap(generic::Pair<float> screenPoint) = 0;
  virtual void OnTryToSwitchToLevel(int newLevel) = 0;
  virtual void OnObstacleDestroyed(IObstacle* obstacle) = 0;
  virtual void OnObstacleTapped(std::shared_ptr<const ObstacleTappedEventArgs> args) = 0;
  virtual void OnGamePaused() = 0;
  virtual void OnGameUnpaused() = 0;
};

// The main clicker's level, as the HUD and the commands read it.
class IClickerController {
 public:
  virtual ~IClickerController() = default;
  virtual int LevelSetting() const = 0;
  virtual int CurrentLevel() const = 0;
  virtual void SwitchObstacle() = 0;
  virtual bool CanBeatBoss() const = 0;
};

// The custom game of world-map events.
class ICustomGameController {
 public:
  virtual ~ICustomGameController() = default;
  virtual bool IsFinished() const = 0;
  virtual int MaxLevel() const = 0;
  virtual void UpdateCurrentLevel(int level) = 0;
};

// A mode controller that the player can give up on.
class IVersusController {
 public:
  virtual ~IVersusController() = default;
  virtual void Surrender() = 0;
};

}  // namespace orvik::model
