#include "features/clan_science/install.h"

#include "features/clan_science/influence_controller.h"
#include "features/clan_science/science_controller.h"
#include "features/clan_science/science_requests.h"
#include "framework/container/container.h"

namespace orvik::features::clan_science {

void Install(framework::Container& container) {
  container.RegisterStandalone<model::IScienceController, ScienceController>()
      .RegisterStandalone<model::IInfluenceController, InfluenceController>()
      .RegisterStandalone<model::IScienceRequests, ScienceRequests>();
}

}  // namespace orvik::features::clan_science
