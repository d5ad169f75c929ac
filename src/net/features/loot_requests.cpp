#include "net/features/loot_requests.h"

#include "config/loot/loot_json.h"

namespace orvik::net::loot_requests {

using generic::Json;

std::shared_ptr<HashTask<std::vector<config::LootData>>> CollectPending() {
  auto task = std::make_shared<HashTask<std::vector<config::LootData>>>(
      HttpMethod::POST, "/profile/items/collect_pending", Json(), std::vector<CustomHeader>{},
      [](RequestTask&, const Json& reply) {
        // A reply with nothing pending may leave "loot" out: that is an empty list, not a failure.
        return std::optional(
            config::loot_json::ParseObjDict(reply["loot"], false).value_or(std::vector<config::LootData>{}));
      });
  task->Sync = RequestSync::Mobs;
  return task;
}

}  // namespace orvik::net::loot_requests
