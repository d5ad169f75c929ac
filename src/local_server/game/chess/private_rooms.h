// Private autochess rooms: an owner opens one under a random key of eight letters, other players join
// by the key, and the owner starts the match for a ticket once two players wait. Rooms and their
// members are kept in the store, so a waiting room outlives a restart of the game.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "generic/json/json.h"

namespace orvik::local_server {
struct RouteContext;
}
namespace orvik::local_server::game {
class GameRoutes;
}

namespace orvik::local_server::game::chess {

inline constexpr std::size_t kRoomKeyLength = 8;
// Wrong keys an account may try in a day before joining is refused.
inline constexpr std::int64_t kWrongKeyTries = 10;
// The ticket a start costs the owner.
inline constexpr std::int32_t kPlayTicketLootId = 51;

void AddPrivateRoomSchemas(GameRoutes& routes);

// A new room owned by the account, which waits in it (or only watches it, as a commentator).
generic::Json CreatePrivateRoom(RouteContext& context, const std::string& account, bool commentator);
// Joins the room of the key: 404 for no such room, 409 for a full one, 410 with the match to watch for
// a started one, 403 once the account has tried too many wrong keys today. A new member is first
// passed to `admit`, which refuses one who holds his fill of rooms; a member already in is not.
generic::Json JoinPrivateRoom(RouteContext& context, const std::string& account, const std::string& key,
                              const std::function<void()>& admit = {});
// The reply of a private room's token; none when the token is no member's of a private room.
std::optional<generic::Json> PrivateTokenReply(RouteContext& context, const std::string& account,
                                               const std::string& token);
// Whether the token is the account's, the owner's of a private room that has not started: reads only.
bool HostsAWaitingRoom(RouteContext& context, const std::string& account, const std::string& token);
// The owner's start: 403 for anyone else, 409 with fewer than two players, no ticket, or when started.
std::optional<generic::Json> StartPrivateRoom(RouteContext& context, const std::string& account,
                                              const std::string& token);
// Leaves the room; the owner's leaving closes a room that has not started. False for no member's token.
bool LeavePrivateRoom(RouteContext& context, const std::string& account, const std::string& token);
// Leaves every room the account is a member of, as by its own leaving: for a player who is no more.
void LeaveEveryPrivateRoom(RouteContext& context, const std::string& account);

// A key of eight random lower-case letters, from the system's random source.
std::string NewRoomKey();
// Lower case, and only when it is eight Latin letters; none otherwise.
std::optional<std::string> NormalizeRoomKey(const std::string& key);

}  // namespace orvik::local_server::game::chess
