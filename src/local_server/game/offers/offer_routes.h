// The clicker offers on the server: an offer the game made is paid and carried out here, in the
// request's one transaction.
#pragma once

#include <string>

#include "generic/numbers/quad.h"
#include "local_server/game/game_routes.h"

namespace orvik::local_server::game::offers {

void InstallOfferRoutes(GameRoutes& routes);

// Takes one of the realm day's adverts of the player's screening group ("adsperday"), which the
// offers' adverts and, where the sciences' table says so, the sciences' adverts share; 403 past them.
void TakeDaysAdvert(RouteContext& context, const std::string& account);

// The gold of the time away that a session start paid, which the offer that multiplies it multiplies
// once; none forgets it.
void KeepOfflineGold(RouteContext& context, const std::string& account, const generic::Quad& gold);

// The player's bonuses that still run, as the session start's "clicker_bonuses" lists them.
generic::Json ClickerBonusesJson(RouteContext& context, const std::string& account);

}  // namespace orvik::local_server::game::offers
