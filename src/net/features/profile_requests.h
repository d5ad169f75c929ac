#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "net/requests/request_task.h"

// Requests of the player's own profile and quests; each returns its task unsent.
namespace orvik::net::profile_requests {

// PUT "/account": makes the profile of that realm the active one.
std::shared_ptr<RequestTask> SwitchProfile(std::int32_t realmId);
// DELETE "/profile", after every kind of pending progress has reached the server.
std::shared_ptr<RequestTask> DeleteAccount();

}  // namespace orvik::net::profile_requests

namespace orvik::net::quest_requests {

// GET "/profile/quests".
std::shared_ptr<DictTask> GetQuests();
// POST "/profile/quests/update_many" with each quest id followed by its progress, in the given order.
std::shared_ptr<DictTask> UpdateQuests(
    const std::vector<std::pair<std::int32_t, std::int32_t>>& localChanges);
// Completes the daily quests for a price; with price 0 they are drawn anew.
std::shared_ptr<DictTask> SkipDailies(std::int32_t cost);
std::shared_ptr<DictTask> RegenerateDailies();

}  // namespace orvik::net::quest_requests
