// The news the realm's world tells clans in their channels: a siege begun at a castle, an outpost, a
// clan mine or a lair, a place that changed hands, the realm's new king, a lair's boss summoned. Each
// card is written by the server alone, with no player as its sender.
#pragma once

#include <cstdint>
#include <string>

namespace orvik::local_server {
struct RouteContext;
}
namespace orvik::local_server::game::realm {
struct RealmEntity;
struct RealmParty;
}  // namespace orvik::local_server::game::realm
namespace orvik::local_server::game::sieges {
struct Lair;
}

namespace orvik::local_server::game::chat {

// The attacking party's clan and the place's holder each hear of the siege that the party began.
void PostSiegeStarted(RouteContext& context, const realm::RealmEntity& place,
                      const realm::RealmParty& attacker);
// The new holder and the one before hear that the place changed hands; a castle's news names the king.
void PostOwnerChanged(RouteContext& context, const realm::RealmEntity& place,
                      const std::string& previousOwner);
// The realm's common channel hears of its new king, the leader of the clan that now rules.
void PostNewKing(RouteContext& context, const std::string& kingClan);
// The lair's clan hears that one of its leaders summoned the lair's boss.
void PostBossSummoned(RouteContext& context, const sieges::Lair& lair, const std::string& summoner,
                      std::int32_t bossId);

}  // namespace orvik::local_server::game::chat
