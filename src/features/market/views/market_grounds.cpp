/*
 * Registers no template fields, since the component serves purely as a marker.
 */
#include "features/market/views/market_grounds.h"

#include "platform/templates/fields.h"

namespace orvik::features::market {

void MarketGround::Describe(platform::Fields<MarketGround>& /*f*/) {}

}  // namespace orvik::features::market
