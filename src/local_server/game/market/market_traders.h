// The auction house brought up to the clock: listings whose time has ended go back to their sellers,
// and the world's bots trade every quarter of an hour, drawn from the world's seed and the quarter's
// number, so that the same clock gives the same market whenever and however often it is read.
#pragma once

#include "generic/time/date_time.h"

namespace orvik::local_server {
struct RouteContext;
class RouteTable;
}  // namespace orvik::local_server

namespace orvik::local_server::game::market {

void AddTraderSchemas(RouteTable& routes);

// Runs every quarter that has ended since the last request (at most a day's worth, so that a market
// asleep for weeks wakes in one request), then expires what ended before now. Every market route
// calls it first, inside its own transaction.
void BringUpMarket(RouteContext& context);
// The same up to a moment past (a deletion's day): what the bots did before it is done, and the
// quarters after it are left for the next request.
void BringUpMarketTo(RouteContext& context, generic::DateTime until);

}  // namespace orvik::local_server::game::market
