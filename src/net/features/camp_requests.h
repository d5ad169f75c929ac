// Requests of the clan's army camp, where members lend heroes to each other; each returns its task
// unsent. The camp list itself reaches the camp through its handler of the "hero_shares" reply key.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "model/heroes/hero_data.h"
#include "net/requests/request_task.h"

namespace orvik::net::camp_requests {

// GET "/clans/{clan}/clan_hero_shares": a result only when the reply carries "hero_shares".
std::shared_ptr<HashTask<bool>> GetSharedHeroList(std::string_view clanId);
// POST "/clans/{clan}/clan_hero_shares" with the heroes' config ids as "config_id"; synchronises the
// mail deletions first. A result only when the reply carries "hero_shares".
std::shared_ptr<HashTask<bool>> AddSharedHeroes(std::string_view clanId,
                                                const std::vector<std::int32_t>& heroIds);
// DELETE "/clans/{clan}/clan_hero_shares/{share}": the returned hero, when the reply carries
// "hero_shares" and a "hero" object.
std::shared_ptr<HashTask<model::HeroData>> ReturnSharedHero(std::string_view clanId,
                                                            std::string_view shareId);

}  // namespace orvik::net::camp_requests
