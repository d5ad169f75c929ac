#include "features/analytics/install.h"

#include "features/analytics/stats_collection_controller.h"
#include "framework/container/container.h"

namespace orvik::features::analytics {

void Install(framework::Container& container, std::function<float()> secondsPlayed) {
  StatsCollectionController::SetSecondsPlayedSource(std::move(secondsPlayed));
  container.RegisterStandalone<StatsCollectionController>();
}

}  // namespace orvik::features::analytics
