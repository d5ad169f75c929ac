#include "features/accounts/install.h"

#include "features/accounts/profile_helper.h"
#include "features/accounts/rate_game_controller.h"
#include "framework/container/container.h"

namespace orvik::features::accounts {

void Install(framework::Container& container) {
  container.RegisterSingleton<model::IRateGameController, RateGameController>()
      .RegisterSingleton<model::IProfileHelper, ProfileHelper>();
}

}  // namespace orvik::features::accounts
