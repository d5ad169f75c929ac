// The news the realm's world tells clans in their channels: a siege begun at a castle, an outpost, a
// clan mine or a lair, a party sent to or leaving a clan mine, a place that changed hands, the realm's new
// king, a lair's boss summoned. Each card is written by the server alone, with no player as its sender.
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
// A party sent to a clan mine: its own clan and the mine's holder hear of it and of its power.
void PostPartySent(RouteContext& context, const realm::RealmEntity& place, const realm::RealmParty& party);
// A party called back from a clan mine: its clan and the holder hear that it left; the holder also
// hears that the mine stands unguarded once its last defender has gone.
void PostPartyLeft(RouteContext& context, const realm::RealmEntity& place, const realm::RealmParty& party,
                   bool lastDefender);
// The realm's common channel hears of its new king, the leader of the clan that now rules it.
void PostNewKing(RouteContext& context, std::int32_t realm, const std::string& kingClan);
// A title awarded: the holder's card with the title, and the name of the leader who granted it, told in
// the realm's common channel.
void PostTitleGranted(RouteContext& context, std::int32_t realm, const std::string& holder,
                      std::int32_t titleId, const std::string& grantedBy);
// The lair's clan hears that one of its leaders summoned the lair's boss.
void PostBossSummoned(RouteContext& context, const sieges::Lair& lair, const std::string& summoner,
                      std::int32_t bossId);

}  // namespace orvik::local_server::game::chat
