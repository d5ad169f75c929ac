// What the autochess queue's routes share: the match server, the players' ids in a room, the world's
// bots that take free seats, and the queue token in the form the lobby reads it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "generic/json/json.h"
#include "local_server/match/match_hub.h"

namespace orvik::local_server {
struct RouteContext;
}

namespace orvik::local_server::game::chess {

// The running match server's hub; 503 when none runs.
match::MatchHub& HubOf(const RouteContext& context);
// The player's id in a room: an account id is a GUID already; anything else is hashed into one.
model::chess::Guid ClientIdOf(const std::string& account);
// Opens a match room for the accounts with the world's bots in the free seats and keeps a queue token
// for each account, under the ids given in the same order; the seed draws the bots, then the match.
// With `resumeOnly` only a room the match server's journal holds opens, resumed where it stood.
std::vector<match::MatchHub::QueueToken> OpenMatch(RouteContext& context,
                                                   const std::vector<std::string>& accounts,
                                                   const std::vector<std::string>& tokenIds,
                                                   std::uint64_t seed, bool resumeOnly = false);
// A participant as the match's player lists read one.
generic::Json PlayerJson(const std::string& id, const std::string& name, const std::string& country,
                         const std::string& avatar, bool spectator = false);
// An account as a participant.
generic::Json AccountPlayerJson(RouteContext& context, const std::string& account, bool spectator = false);
// The reply of a token whose room runs: its players, the room and the seat's connect id.
generic::Json RunningTokenReply(RouteContext& context, const match::MatchHub::QueueToken& token,
                                const std::string& roomKey = "");
// The players of a running room, the accounts of `accounts` by their own names and the rest as bots.
generic::Json RoomPlayers(RouteContext& context, const model::chess::Guid& roomId,
                          const std::vector<std::string>& accounts);

// The queue token an account holds, kept so that a new session of the game finds it again.
void RememberToken(RouteContext& context, const std::string& account, const std::string& token);
void ForgetToken(RouteContext& context, const std::string& account, const std::string& token);
std::string RememberedToken(RouteContext& context, const std::string& account);

}  // namespace orvik::local_server::game::chess
