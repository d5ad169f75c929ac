#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "generic/json/json.h"
#include "local_server/server/route_table.h"
#include "model/heroes/hero_data.h"

namespace orvik::local_server::game {

// The tables of the hero store, run at every start.
void AddHeroSchemas(RouteTable& routes);

// The account's heroes in config id order, each kept in the record form the client reads.
std::vector<model::HeroData> LoadHeroes(RouteContext& context, const std::string& accountUid);
std::optional<model::HeroData> LoadHero(RouteContext& context, const std::string& accountUid,
                                        std::int32_t configId);
void SaveHero(RouteContext& context, const std::string& accountUid, const model::HeroData& hero);
void RemoveHero(RouteContext& context, const std::string& accountUid, std::int32_t configId);
// Raises the heroes' statistics to what the account's heroes hold now: how many it has, and the stars
// and the valor of them all. Called wherever a hero is gained or raised; a hero given up lowers none.
void CountHeroStats(RouteContext& context, const std::string& accountUid);
generic::Json HeroesJson(const std::vector<model::HeroData>& heroes);
// The account's strongest damage heroes, at most `count`, strongest first, as a profile lists them
// ("best_heroes"): what anyone may see of a hero, never its runes, talents or missions.
generic::Json BestHeroesJson(RouteContext& context, const std::string& accountUid, std::size_t count = 5);

// The hero the request names, owned, active and not shared; refuses with 409 otherwise.
model::HeroData RequireActiveHero(RouteContext& context, const std::string& accountUid,
                                  std::int32_t configId);
// Whether the account has an enabled damage hero in play, not shared: what the game asks before a PvP
// opponent turns up or an arena fight begins.
bool HasActiveDamageHero(RouteContext& context, const std::string& accountUid);
// The heroes that can be hired for gold, in the data's order.
generic::Json BaseHeroIds(const RouteContext& context);

}  // namespace orvik::local_server::game
