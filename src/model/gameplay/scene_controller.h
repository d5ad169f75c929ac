// What the fight modes call of the clicker scene: spawning and scrolling obstacles, their animations,
// the tap effects, and whether a level may be entered.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "generic/events/pair.h"
#include "generic/numbers/quad.h"
#include "model/events/clicker_event_args.h"
#include "model/events/event_args.h"

namespace orvik::model {

class IObstacle;

class ISceneController {
 public:
  virtual ~ISceneController() = default;

  virtual void StopScrollingAndClearScene() = 0;
  // Loads the monster models of a level.
  virtual void PreloadAndInitializeLevel(const std::vector<std::int32_t>& mobIndices) = 0;
  // Loads the versus opponent's model and the backdrop of that level setting.
  virtual void PreloadAndInitializePVPLevel(int pvpSettingIndex) = 0;
  // Places an obstacle (an empty placeholder for none) offset places behind the current one and
  // keeps it at the end of the scene's list.
  virtual void SpawnObstacle(std::shared_ptr<IObstacle> obstacle, int offset, bool tryEnableTaunts) = 0;
  // Drops the front obstacle and gives the new front one; none when the list is empty.
  virtual std::shared_ptr<IObstacle> SwitchToNextObstacle() = 0;
  virtual void PlayDamageAnimation(generic::Pair<float> point, TapType type, config::Element element,
                                   generic::Quad damage) = 0;
  virtual void PlayDeathAnimation(generic::Quad goldReward, bool dropLoot, bool dropBottles) = 0;
  // The front monster strikes, or stops striking.
  virtual void ToggleAttackAnimation(bool attacking) = 0;
};

// The throttled tap effects.
class IFXManager {
 public:
  virtual ~IFXManager() = default;
  virtual void PlayTapFX(generic::Pair<float> point, TapType type, config::Element element,
                         generic::Quad damage) = 0;
  // The effect of a versus opponent's ability, kept until the effects are stopped.
  virtual void PlayPvpEffect(PVPAbilityProcType type) = 0;
  virtual void StopPvpEffects() = 0;
};

// Whether the main clicker may move to a level.
class IGameplayHelper {
 public:
  virtual ~IGameplayHelper() = default;
  // From level 1 up to the highest level unlocked in the run.
  virtual bool CanSwitchToMainCaveLevel(int targetLevel) const = 0;
  // The player has never ascended and holds enough inactive souls to want to.
  virtual bool ShouldShowAscendHint() const = 0;
};

// Offers the store-rating popup at named places of the game.
class IRateGameController {
 public:
  virtual ~IRateGameController() = default;
  // Offers the popup a few seconds later, when the place, the day and the player allow it.
  virtual void TryToShowRateGamePopup(const char* location) = 0;
  // Shows it now and counts it for the place.
  virtual void ShowRateGamePopup(const std::string& location) = 0;
  // The time of the last popup as it is stored; empty when none was shown.
  virtual std::string GetShowDate() const = 0;
};

}  // namespace orvik::model
