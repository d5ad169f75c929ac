// The clan routes on the server: a clan's profile, founding and editing, the search, joining and
// leaving, kicks and ranks, over the world's clan store.
#pragma once

#include <string>

#include "local_server/game/game_routes.h"

namespace orvik::local_server::game::clans {

// The player goes from his clan, by his own leave or by his account's deletion: the clan reads his
// "leftclan" line and its leader and admins get the letter, unless he was its last member; he takes
// his lent heroes back and his parties come home; a players' clan left empty ends, its holdings back
// with the world's clans. Does nothing for a player in no clan. Neither checks nor locks his joining.
void LeaveOwnClan(RouteContext& context, const std::string& player);

// The leader hands his clan's lead on before he goes: to its admin longest in the clan, else to its
// member longest in it, who is told by the "changedrole" line and the letter as by a handing over;
// the leader stays on as an admin until he goes. Does nothing for a leader alone in his clan or for
// one who leads none.
void HandOnLead(RouteContext& context, const std::string& leader);

void InstallClanRoutes(GameRoutes& routes);

}  // namespace orvik::local_server::game::clans
