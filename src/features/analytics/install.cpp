/*
 * One chained call registers both analytics classes; their headers are included because the
 * template arguments are named here by type.
 */
#include "features/analytics/install.h"

#include "features/analytics/game_events.h"
#include "features/analytics/stats_collection_controller.h"
#include "framework/container/container.h"

namespace orvik::features::analytics {

void Install(framework::Container& container) {
  container.RegisterStandalone<StatsCollectionController>().RegisterStandalone<GameAnalyticsEvents>();
}

}  // namespace orvik::features::analytics
