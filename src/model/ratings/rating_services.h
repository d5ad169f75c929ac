// What the HUD's shortcuts need of the weekly ratings and the rating boss's screen.
#pragma once

#include "config/enumerations/enumerations.h"

namespace orvik::model {

class IWeeklyRatingsController {
 public:
  virtual ~IWeeklyRatingsController() = default;
  // Undefined while no rating period runs.
  virtual config::RatingStatType CurrentRatingType() const = 0;
};

// The rating boss's screen as the HUD opens it.
class IRatingBossUIMediator {
 public:
  virtual ~IRatingBossUIMediator() = default;
  virtual void ShowEntrance() = 0;
};

}  // namespace orvik::model
