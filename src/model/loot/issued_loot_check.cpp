/*
 * Folds the server's list into a map by id and checks the client's summed entries against it in a
 * single walk, with a count standing in for the reverse walk.
 */
#include "model/loot/issued_loot_check.h"

#include <cstdint>
#include <map>

#include "config/loot/loot_json.h"
#include "generic/numbers/quad_math.h"
#include "model/loot/issued_loot.h"

namespace orvik::model {

bool CheckServerLoot(const IIssuedLootCollection& client, const std::vector<config::LootData>& server) {
  const std::map<std::int32_t, std::int64_t> expected = config::loot_json::Compress(server, true);
  std::size_t issued = 0;
  for (const LootIssuedData& item : client.AggregatedEntries()) {
    const std::int64_t amount = generic::ClampToLong(item.Count);
    if (amount == 0) continue;
    ++issued;
    const auto found = expected.find(item.Id());
    if (found == expected.end() || found->second != amount) return false;
  }
  // Each counted entry matched a server id, so only ids the client lacks remain: server {5:2, 7:1}
  // against client {5:2} compares 1 with 2 and fails.
  return issued == expected.size();
}

std::string ToString(const IIssuedLootCollection& loot) {
  std::string text = "[Loot: \n";
  for (const LootIssuedData& item : loot.AggregatedEntries())
    text += std::to_string(item.Id()) + ":" + item.Count.ToString() + " ";
  return text + "]";
}

}  // namespace orvik::model
