// The store's home realm: the realm whose rows the realm tables keep under 0 (as a store kept before
// each realm had a map of its own wrote them), whose players are the logins' own ids, and whose clans
// are the ones kept before clans had realms. The store records it at its first start, from the realm
// table's first row as it is then, and reads it from the store ever after: a realm put above it in the
// table takes nothing of it, and a table that no longer holds it is refused at start.
#pragma once

#include <cstdint>

namespace orvik::local_server {
class RouteTable;
struct RouteContext;
}  // namespace orvik::local_server

namespace orvik::local_server::game {
class GameRoutes;
struct RealmGroup;
}  // namespace orvik::local_server::game

namespace orvik::local_server::game::realm {

// The realms this store serves: its home realm and the enabled realms of the home realm's group.
const RealmGroup& ServedRealms(const RouteContext& context);
// The store's home realm's id.
std::int32_t HomeRealm(const RouteContext& context);

// The record's table, and the start's work that records the home realm of a store that has none and
// refuses a realm table that lost the recorded one.
void InstallHomeRealm(GameRoutes& routes);
// The record's table alone, for a store built from some of the routes' tables, whose readers of the
// world (the bots, the calendar) ask for the home realm.
void AddHomeRealmSchema(RouteTable& routes);

}  // namespace orvik::local_server::game::realm
