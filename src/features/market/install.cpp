#include "features/market/install.h"

#include "features/market/market_controller.h"
#include "framework/container/container.h"

namespace orvik::features::market {

void Install(framework::Container& container) { container.RegisterStandalone<MarketController>(); }

}  // namespace orvik::features::market
