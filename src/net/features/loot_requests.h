// Requests of held loot; each returns its task unsent, with the sync flags its action needs.
#pragma once

#include <memory>
#include <vector>

#include "config/loot/loot_data.h"
#include "net/requests/request_task.h"

namespace orvik::net::loot_requests {

// POST "/profile/items/collect_pending" after the pending mob kills: the loot the killed mobs left,
// read from the reply's "loot" object with zero amounts kept; a reply without it is no loot.
std::shared_ptr<HashTask<std::vector<config::LootData>>> CollectPending();

}  // namespace orvik::net::loot_requests
