// The players of one login across the realms of its group: the login plays on one realm at a time,
// and on each realm it has played it has a player of its own, whose records every game table keeps.
// On the home realm that player is the login's own id, so a login of a store kept before realms had
// players of their own plays on with all it had.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvik::local_server {
struct RouteContext;
struct ServerRequest;
}  // namespace orvik::local_server

namespace orvik::local_server::game {
class GameRoutes;
struct RealmRow;
}  // namespace orvik::local_server::game

namespace orvik::local_server::game::realm {

// The ids a realm may have: the game reads 0 as no realm, and asks for a realm by its 32-bit id.
inline constexpr std::int32_t kLowestRealmId = 1;
inline constexpr std::int32_t kHighestRealmId = INT32_MAX;
// A realm's id in an address.
inline constexpr const char* kRealmInPath = R"((\d{1,10}))";
// The realm an address names by `kRealmInPath` as its first group; none for digits past every realm's
// id, which name no realm as surely as an id nobody holds.
std::optional<std::int32_t> NamedRealm(const ServerRequest& request);

// One realm on which a login has a player.
struct RealmPlayer {
  std::int32_t realm = 0;
  std::string player;
};

// The realm the login plays on: the one it chose last, else the home realm.
std::int32_t ActiveRealm(RouteContext& context, const std::string& login);
// The login's player on `realm`, made (as an id only: its records come with its first session) when
// `make` is set; none when it has none and `make` is not set.
std::optional<std::string> PlayerOn(RouteContext& context, const std::string& login, std::int32_t realm,
                                    bool make);
// The login's player on its active realm, which becomes the realm of the request.
std::string EnterActiveRealm(RouteContext& context, const std::string& login);
// The realm of the request: the caller's once known, else the home realm.
std::int32_t CallerRealm(const RouteContext& context);
// The realm table's row of the caller's realm, whose switches and rules are the ones the game reads;
// the home realm's for a realm dropped from the group.
const RealmRow& CallerRealmRow(const RouteContext& context);
// The realm a player plays on; the home realm for a player the store does not place elsewhere, and the
// caller's for a bot of the world's, which stands in every realm.
std::int32_t RealmOf(RouteContext& context, const std::string& player);
// The login that a player belongs to; the player itself for a home-realm player.
std::string LoginOf(RouteContext& context, const std::string& player);
// Every realm of the group on which the login has a started player, in realm order.
std::vector<RealmPlayer> PlayersOf(RouteContext& context, const std::string& login);

// The tables and PUT "/api/account", which moves the login to another realm of the group.
void InstallRealmPlayerRoutes(GameRoutes& routes);

}  // namespace orvik::local_server::game::realm
