// The game-server requests of the quests, each returned unsent with the sync flags it needs. A
// "quests" list in any of their answers reaches the quests controller through its response key.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/loot/loot_data.h"
#include "generic/collections/ordered_map.h"
#include "net/requests/request_task.h"

namespace orvik::features::quests::requests {

// GET "/profile/quests".
std::shared_ptr<net::DictTask> GetQuests();
// POST "/profile/quests/update_many" with "datas": config id, progress, config id, progress, ...
std::shared_ptr<net::DictTask> UpdateQuests(const generic::OrderedMap<std::int32_t, std::int32_t>& progress);
// POST "/profile/quests/{id}/complete": the granted loot, empty when the answer has none.
std::shared_ptr<net::HashTask<std::vector<config::LootData>>> Complete(std::int32_t configId);
// Completes the daily-tasks record for `cost` bottles, which starts the next cycle.
std::shared_ptr<net::DictTask> SkipDailies(std::int32_t cost);
std::shared_ptr<net::DictTask> RegenerateDailies();

}  // namespace orvik::features::quests::requests
