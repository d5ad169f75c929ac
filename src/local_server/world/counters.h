// A player's counters that begin again each realm day or week (attempts, purchases, gifts): kept with
// the day or period they were counted in, so a read after the boundary finds zero and no reset runs.
#pragma once

#include <cstdint>
#include <string>

#include "local_server/world/calendar.h"

namespace orvik::local_server {
struct RouteContext;
class RouteTable;
}  // namespace orvik::local_server

namespace orvik::local_server::world {

void AddCounterSchemas(RouteTable& routes);

// The count of this day or week; 0 once the boundary has passed.
std::int64_t CountOf(RouteContext& context, const std::string& playerId, const std::string& name,
                     Cadence cadence);
// Adds to the count of this day or week (a count of an earlier one starts again from 0); gives the new count.
std::int64_t AddCount(RouteContext& context, const std::string& playerId, const std::string& name,
                      Cadence cadence, std::int64_t delta);

}  // namespace orvik::local_server::world
