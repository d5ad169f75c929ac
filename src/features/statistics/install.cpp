#include "features/statistics/install.h"

#include "features/statistics/statistics_controller.h"
#include "framework/container/container.h"

namespace orvik::features::statistics {

void Install(framework::Container& container) {
  container.RegisterStandalone<model::IStatisticsController, StatisticsController>();
}

}  // namespace orvik::features::statistics
