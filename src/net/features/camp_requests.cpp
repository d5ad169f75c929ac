/*
 * Builds the tasks that list, add and return shared clan heroes. The list and add requests use
 * HasShares as their parser, while the return request reads the hero itself; all three treat a
 * reply without "hero_shares" as no result. The parsers test only that this key is there and do
 * not read the shares under it.
 */
#include "net/features/camp_requests.h"

namespace orvik::net::camp_requests {

namespace {

// Gives true or none, never false, so a caller tells failure by the missing result and not by the
// value.
std::optional<bool> HasShares(RequestTask&, const generic::Json& reply) {
  if (!reply.Find("hero_shares")) return std::nullopt;
  return true;
}

}  // namespace

std::shared_ptr<HashTask<bool>> GetSharedHeroList(std::string_view clanId) {
  return std::make_shared<HashTask<bool>>(HttpMethod::GET,
                                          RequestPath("/clans/{}/clan_hero_shares", {clanId}),
                                          generic::Json(), std::vector<CustomHeader>{}, &HasShares);
}

std::shared_ptr<HashTask<bool>> AddSharedHeroes(std::string_view clanId,
                                                const std::vector<std::int32_t>& heroIds) {
  generic::Json params;
  generic::Json ids = generic::Json::MakeArray();
  // An empty heroIds still sends "config_id", as an empty array.
  for (std::int32_t id : heroIds) ids.Push(id);
  params.Set("config_id", std::move(ids));
  auto task =
      std::make_shared<HashTask<bool>>(HttpMethod::POST, RequestPath("/clans/{}/clan_hero_shares", {clanId}),
                                       std::move(params), std::vector<CustomHeader>{}, &HasShares);
  task->Sync = RequestSync::Mails;
  return task;
}

std::shared_ptr<HashTask<model::HeroData>> ReturnSharedHero(std::string_view clanId,
                                                            std::string_view shareId) {
  return std::make_shared<HashTask<model::HeroData>>(
      HttpMethod::DELETE, RequestPath("/clans/{}/clan_hero_shares/{}", {clanId, shareId}), generic::Json(),
      std::vector<CustomHeader>{},
      [](RequestTask&, const generic::Json& reply) -> std::optional<model::HeroData> {
        // Tested before the hero, so a reply that has "hero" but lacks "hero_shares" still gives
        // none.
        if (!reply.Find("hero_shares")) return std::nullopt;
        const generic::Json* hero = reply.Find("hero");
        return hero ? model::HeroData::Parse(*hero) : std::nullopt;
      });
}

}  // namespace orvik::net::camp_requests
