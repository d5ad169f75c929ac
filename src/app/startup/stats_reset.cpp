/*
 * Clears the two statistics services found through the container, each looked up on its own, so a
 * missing one doesn't stop the other.
 */
#include "app/startup/stats_reset.h"

#include "framework/container/factory_container.h"
#include "model/stats/clicker_stats.h"
#include "model/stats/statistics.h"

namespace orvik::app {

void ResetClickerStats(framework::IFactoryContainer& services) {
  if (auto* stats = services.TryResolve<model::IClickerStats>()) stats->Reset();
  if (auto* statistics = services.TryResolve<model::IStatisticsController>()) statistics->Reset(false);
}

}  // namespace orvik::app
