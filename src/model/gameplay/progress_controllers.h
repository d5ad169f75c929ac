// The main clicker's level progress and the kill reports to the game server, as the clicker and the
// level commands call them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/loot/loot_data.h"

namespace orvik::config {
class IClickerLevel;
}  // namespace orvik::config

namespace orvik::model {

class IObstacle;

class IProgressController {
 public:
  virtual ~IProgressController() = default;
  // Completes the maximum level in the profile and announces the new levels.
  virtual void CompleteCurrentLevel() = 0;
  // One more monster of the maximum level is stored.
  virtual void IncreaseProgress() = 0;
  // Completes the maximum level when its stored kills already suffice.
  virtual void TryToCompleteCurrentLevel() = 0;
  // A new level object for the profile's current level.
  virtual std::unique_ptr<config::IClickerLevel> GetCurrentLevel() = 0;
  // Moves the current level; a change sends the pending kill report.
  virtual void SwitchCurrentLevel(std::int32_t level) = 0;
};

class IMobRewardsController {
 public:
  virtual ~IMobRewardsController() = default;
  // Whether a kill drops loot: a roll the server repeats from the session seed, the level and the
  // kill's index within the level.
  virtual bool CheckDropLoot(const IObstacle& obstacle, std::int32_t level, std::int32_t levelProgress,
                             std::int32_t setting) = 0;
};

// Shows the rewards of a completed level once no popup is in the way, and issues them.
class ILevelRewardsPresenter {
 public:
  virtual ~ILevelRewardsPresenter() = default;
  virtual void ShowLevelPackRewards(std::int32_t level, std::vector<config::LootData> loot) = 0;
};

}  // namespace orvik::model
