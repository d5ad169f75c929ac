#include "app/startup/stats_reset.h"

#include "framework/container/factory_container.h"
#include "model/stats/clicker_stats.h"

namespace orvik::app {

void ResetClickerStats(framework::IFactoryContainer& services) {
  if (auto* stats = services.TryResolve<model::IClickerStats>()) stats->Reset();
}

}  // namespace orvik::app
