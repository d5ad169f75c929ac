// Requests of the hero missions to mines; each returns its task unsent, with no parser of its own:
// the reply is read only by the general response keys.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "net/requests/request_task.h"

namespace orvik::net::mine_requests {

// POST "/profile/mines/{id}/occupy" with the four "heroes".
std::shared_ptr<RequestTask> Occupy(std::int32_t mineId, const std::vector<std::int32_t>& heroIds);
// POST "/profile/mines/{id}/withdraw".
std::shared_ptr<RequestTask> Withdraw(std::int32_t mineId);
// POST "/profile/mines/occupy_many" with "data": the text {"3":[2,5,7,9]} of each mine's heroes, in the
// groups' order.
std::shared_ptr<RequestTask> OccupyMany(
    const std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>>& groups);
// POST "/profile/mines/withdraw_many" with the "mines" collected.
std::shared_ptr<RequestTask> WithdrawMany(const std::vector<std::int32_t>& mineIds);

}  // namespace orvik::net::mine_requests
