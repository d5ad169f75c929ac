// The league attacks each player holds: a stored count and refill moment, brought up to the clock by
// the formula the client counts with, spent one a league attack.
#pragma once

#include <string>

#include "generic/json/json.h"
#include "local_server/game/game_routes.h"
#include "model/formulas/league_attacks.h"

namespace orvik::local_server::game::battler {

void AddLeagueAttackSchemas(GameRoutes& routes);
// The attacks the player holds now; a player who never attacked holds all ten.
model::league_attacks::Attacks HeldAttacks(RouteContext& context, const std::string& account);
// Takes one attack; refuses with 409 when none is held.
void SpendAttack(RouteContext& context, const std::string& account);
// Writes "attacks_left" and "refill_at" as stored, for the client to count from.
void WriteAttacks(RouteContext& context, const std::string& account, generic::Json& deck);

}  // namespace orvik::local_server::game::battler
