// The clan's army camp on the server: the heroes members lend to it for a camp item each, listed for
// every member, and taken back by their lenders.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orvik::local_server {
struct RouteContext;
}

namespace orvik::local_server::game {
class GameRoutes;
}

namespace orvik::local_server::game::clans {

void InstallCampRoutes(GameRoutes& routes);
// A hero of the clan's camp as its members see it: whose he is and which of his heroes.
struct CampShare {
  std::string lender;
  std::int32_t heroId = 0;
};
// The share of that id in the clan's camp; none for a share of another clan's camp, one taken back or
// one whose lender has left the clan.
std::optional<CampShare> FindShare(RouteContext& context, const std::string& clanId,
                                   const std::string& shareId);
// Whether `lender`, a member of the clan, lends the hero `heroId` to its camp.
bool IsLent(RouteContext& context, const std::string& clanId, const std::string& lender, std::int32_t heroId);
// Gives the player back every hero he lent to the clan's camp, as he leaves it or is sent away: the
// camp lists them no more and they are his own again. A hero that a clanmate's realm party holds comes
// back when that party is gone (`SettleLeftLends`), so that he stands in one place at a time.
void ReturnLentHeroes(RouteContext& context, const std::string& clanId, const std::string& account);
// Ends the lends of the clan's leavers whose heroes no realm party holds any more.
void SettleLeftLends(RouteContext& context, const std::string& clanId);

}  // namespace orvik::local_server::game::clans
