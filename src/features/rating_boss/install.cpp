#include "features/rating_boss/install.h"

#include "features/rating_boss/rating_boss_controller.h"
#include "framework/container/container.h"

namespace orvik::features::rating_boss {

void Install(framework::Container& container) {
  container.RegisterStandalone<model::IRatingBossController, RatingBossController>();
}

}  // namespace orvik::features::rating_boss
