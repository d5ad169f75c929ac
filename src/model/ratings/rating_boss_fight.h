// The rating boss's fight on the clicker scene, as the mode switch and the boss's screen drive it.
#pragma once

#include <memory>

#include "generic/routines/steps.h"

namespace orvik::config {
struct RatingBossEntry;
}

namespace orvik::model {

class IRatingBossClickerController {
 public:
  virtual ~IRatingBossClickerController() = default;
  // A fight against a boss runs.
  virtual bool BattleInProgress() const = 0;
  // Puts the boss on the scene and starts the fight clock; ends once the fight runs.
  virtual generic::Steps StartBattle(std::shared_ptr<const config::RatingBossEntry> boss) = 0;
};

}  // namespace orvik::model
