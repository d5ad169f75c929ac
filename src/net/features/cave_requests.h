// Requests of the caves entered from the world map; each returns its task unsent, and nothing reads
// their replies.
#pragma once

#include <cstdint>
#include <memory>

#include "generic/numbers/quad.h"
#include "net/requests/request_task.h"

namespace orvik::net::cave_requests {

// POST "/profile/caves/{id}/start": a timed cave was entered and its price paid.
std::shared_ptr<RequestTask> Start(std::int32_t caveId);
// POST "/profile/caves/{id}/complete" with the currency cave's "level" (0 for an evented cave) and,
// when above 0, the "gold" it paid.
std::shared_ptr<RequestTask> Complete(std::int32_t caveId, std::int32_t level, generic::Quad gold);

}  // namespace orvik::net::cave_requests
