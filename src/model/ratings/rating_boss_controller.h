// The rating boss: which variants the player may fight now, the fight's start and end on the server,
// and the heroes the boss kills during a fight.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/ratings/rating_boss_config.h"
#include "generic/routines/steps.h"
#include "model/pvp/versus_outcome.h"
#include "model/records/server_records.h"

namespace orvik::model {

// A variant on offer with the player's progress.
struct RatingBossProgressInfo {
  std::shared_ptr<const config::RatingBossEntry> BossEntry;
  RatingBossData Progress;
};

class IRatingBossController {
 public:
  virtual ~IRatingBossController() = default;
  // Kills a hero the boss picks and reports it; the hero's config id, or 0 when none can be picked.
  virtual std::int32_t TryToKillHero() = 0;
  virtual const RatingBossData& Data() const = 0;
  // Asks the server to start a fight with the variant; ends when the answer is in.
  virtual generic::Steps StartBattle(std::int32_t configId) = 0;
  // Reports the fight's end; the heroes the server reports lost are added to `killedHeroes`.
  virtual generic::Steps FinishBattle(VersusOutcome outcome,
                                      std::shared_ptr<std::vector<std::int32_t>> killedHeroes) = 0;
  // Whether the server took the last start or report asked of it: a refused one is told, and the game
  // keeps nothing of it.
  virtual bool LastTaken() const = 0;
  // The variants of the step on offer; null when none is open.
  virtual const config::RatingBossTier* SearchBosses() const = 0;
};

}  // namespace orvik::model
