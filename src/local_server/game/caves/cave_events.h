// The world map's events as the server reads them from its own content: found by their number, and
// whether a player may enter one by its unlock conditions.
#pragma once

#include <cstdint>
#include <string>

namespace orvik::model {
class WorldMapEventEntry;
}

namespace orvik::local_server {
struct RouteContext;
}

namespace orvik::local_server::game {

// The event of that number in the server's content; none when there is none.
const model::WorldMapEventEntry* WorldMapEvent(RouteContext& context, std::int64_t eventId);

// Whether the event's unlock conditions hold for the player, as the map checks them: its highest level
// ever reached is past each level named, and each other event named has its cave rewarded.
bool EventUnlocked(RouteContext& context, const std::string& account, const model::WorldMapEventEntry& event);

}  // namespace orvik::local_server::game
