// The settings that a server takes from the environment it runs in, read the same way by the server
// program and by the server that the game starts inside itself.
#pragma once

#include <cstdint>
#include <span>

#include "local_server/server/route_table.h"

namespace orvik::local_server {

// GLOOMDELVER_APP_TOKEN, else "gloomdelver-local", the client's own default; GLOOMDELVER_CONTENT_KEY
// in hex digits, else `buildKey`, the key of the build's settings (no key when that is empty). Throws
// std::invalid_argument naming the variable when the content key is not hex. GLOOMDELVER_WORLD_SEED, a
// whole number, chooses the world's bots and clans (the settings' own seed when unset); one that is not a
// number throws std::invalid_argument too. GLOOMDELVER_CHESS_MIN_VERSION names the oldest game version
// that may join an autochess match. GLOOMDELVER_SERVER_LOG chooses the request log: "summary" (the
// default: errors, slow requests and a count a minute) or "requests" (a line a request as well); any
// other value throws std::invalid_argument. GLOOMDELVER_MATCH_PREPARE_SECONDS and
// GLOOMDELVER_MATCH_BATTLE_SECONDS, each a decimal number of seconds above 0 and up to an hour
// ("0.5"), set how long a match's preparation and battle last each round; anything else throws
// std::invalid_argument. GLOOMDELVER_SERVER_HOSTS, names by commas ("gloom.test,192.168.1.5"), adds the
// names a request's `Host` may give beside the loopback ones; a name with a port or a space, or an empty
// one, throws std::invalid_argument.
void ReadEnvironment(ServerSettings& settings, std::span<const std::uint8_t> buildKey);

}  // namespace orvik::local_server
