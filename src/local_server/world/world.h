// The server's world, installed once before the game's routes: the tables of the calendar, the letter
// store, clan memberships and standings. Bots and NPC clans need no table: they are drawn (bot_population.h).
#pragma once

namespace orvik::local_server {
class RouteTable;
}

namespace orvik::local_server::world {

void AddWorldSchemas(RouteTable& routes);
// Player ids are GUIDs in their canonical lower-case form, as the game compares them: an id that a
// store kept in capitals is rewritten in every table that names players, so the player keeps its save.
// Added after every table's schema.
void AddIdMigration(RouteTable& routes);

}  // namespace orvik::local_server::world
