#include "features/day_rewards/install.h"

#include "features/day_rewards/day_rewards_controller.h"
#include "framework/container/container.h"

namespace orvik::features::day_rewards {

void Install(framework::Container& container) {
  container.RegisterStandalone<model::IDayRewardsController, DayRewardsController>();
}

}  // namespace orvik::features::day_rewards
