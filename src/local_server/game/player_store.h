#pragma once

#include <cstdint>
#include <string>

#include "generic/json/json.h"
#include "generic/numbers/quad.h"
#include "local_server/server/route_table.h"

namespace orvik::local_server::game {

// The server-side state of one player: kept per account, read and written only inside a request.
struct PlayerRecord {
  std::string accountUid;
  std::int64_t seed = 1;
  std::string name;
  std::string createdAt;   // the game's date text
  generic::Json snapshot;  // the client's last saved snapshot, echoed back as it came
  generic::Quad gold = generic::Quad::Zero;
  std::int64_t maxReachedLevel = 1;
};

// The tables of the player store, run at every start.
void AddPlayerSchemas(RouteTable& routes);

// The account's player, made on its first session.
PlayerRecord LoadOrCreatePlayer(RouteContext& context, const std::string& accountUid);
void SavePlayer(RouteContext& context, const PlayerRecord& player);

// The one way to grant and spend loot: an amount of `item` of a `kind` (gold, gems, an item id)
// held by the account. Spending more than is held refuses the request with 409 and changes nothing.
std::int64_t LootAmount(RouteContext& context, const std::string& accountUid, const std::string& kind,
                        const std::string& item);
std::int64_t GrantLoot(RouteContext& context, const std::string& accountUid, const std::string& kind,
                       const std::string& item, std::int64_t amount);
std::int64_t SpendLoot(RouteContext& context, const std::string& accountUid, const std::string& kind,
                       const std::string& item, std::int64_t amount);
// Every kind and item the account holds, as {"kind": {"item": amount}}.
generic::Json AllLoot(RouteContext& context, const std::string& accountUid);

}  // namespace orvik::local_server::game
