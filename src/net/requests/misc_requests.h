#pragma once

#include <memory>
#include <optional>

#include "generic/time/date_time.h"
#include "net/requests/request_task.h"

namespace orvik::net {

// The status codes the game server uses for its own conditions, and other networking constants.
namespace net_consts {
inline constexpr int ChatFastInterval = 7;
inline constexpr int ChatLowInterval = 20;
inline constexpr const char* Html = "html";
inline constexpr int UpgradeRequired = 426;
inline constexpr int SessionExpired = 440;
inline constexpr int IllegalAction = 451;
inline constexpr int VersionMismatchCode = 490;
inline constexpr int AnotherDeviceCode = 491;
inline constexpr int NotEnoughSpace = 507;
inline constexpr int UpdateInProgress = 521;
}  // namespace net_consts

// The two requests that go without the player's credentials: the server time and the ping.
namespace misc_requests {

// GET "/time": the reply's "time" as a universal time; a missing or unreadable time fails the task.
std::shared_ptr<HashTask<generic::DateTime>> GetServerTime();
// GET "/ping": succeeds only on the exact answer "pong".
std::shared_ptr<StringTask> Ping();

}  // namespace misc_requests
}  // namespace orvik::net
