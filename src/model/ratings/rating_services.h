// The weekly ratings' standings as the screens and the HUD read them, and the rating boss's screen.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "model/ratings/rating_records.h"

namespace orvik::config {
struct RatingBossEntry;
}

namespace orvik::net {
class RequestTask;
}

namespace orvik::model {

class IWeeklyRatingsController {
 public:
  virtual ~IWeeklyRatingsController() = default;
  // The cached clan rows (`clan`) or player rows of a period in order of place, empty when none is
  // cached; `count` gets the server's total of rated clans or players, 0 when none is cached.
  virtual const std::vector<RatingItem>& GetRatings(std::int32_t period, bool clan,
                                                    std::int32_t& count) const = 0;
  // Sends the standings request of one period on the parallel lane; the caller may wait for the task.
  virtual std::shared_ptr<net::RequestTask> RequestRatingUpdate(std::int32_t period, bool spinner) = 0;
  // Undefined while no rating period runs.
  virtual config::RatingStatType CurrentRatingType() const = 0;
};

// The rating boss's screen: opened by the HUD on the choice or the preparation, and by the fight on
// its results.
class IRatingBossUIMediator {
 public:
  virtual ~IRatingBossUIMediator() = default;
  virtual void ShowEntrance() = 0;
  // The back action of every panel.
  virtual void ExitView() = 0;
  virtual void ShowVictory(std::shared_ptr<const config::RatingBossEntry> boss) = 0;
  virtual void ShowDefeat(std::shared_ptr<const config::RatingBossEntry> boss,
                          const std::vector<std::int32_t>& killedHeroes) = 0;
  // A hero the boss killed while the fight goes on.
  virtual void ShowHeroKilled(std::shared_ptr<const config::RatingBossEntry> boss, std::int32_t heroId) = 0;
};

}  // namespace orvik::model
