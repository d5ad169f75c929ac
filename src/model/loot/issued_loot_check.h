// The client's issued loot set against what the server reports it granted, and the diagnostic text
// of an issue, for telling a mirrored grant that drifted from the server's.
#pragma once

#include <string>
#include <vector>

#include "config/loot/loot_data.h"

namespace orvik::model {

class IIssuedLootCollection;

// True when the summed items of non-zero amount (amounts saturated to 64 bits) are exactly
// the server's items summed per id with amounts of 0 left out; two empty sides match.
bool CheckServerLoot(const IIssuedLootCollection& client, const std::vector<config::LootData>& server);

// "[Loot: \n" then "id:amount " for each summed item of the issue, then "]".
std::string ToString(const IIssuedLootCollection& loot);

}  // namespace orvik::model
