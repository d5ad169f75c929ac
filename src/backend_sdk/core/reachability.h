#pragma once

#include <memory>
#include <string>

#include "backend_sdk/core/task.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"

namespace ostrel {

// A ping's answer: whether the server's database is up, and the server's time.
struct PingResponse {
  bool ok = false;
  orvik::generic::DateTime time;

  // The backend's reply, {"db_ok": ..., "time": ...}; throws XelException for an empty object.
  static PingResponse FromJson(const orvik::generic::Json& json);
};

// Checks that the backend, or another server that answers the same way, can be reached.
class IReachabilityManager {
 public:
  virtual ~IReachabilityManager() = default;
  virtual std::shared_ptr<ITaskOf<PingResponse>> XelPing() = 0;
  virtual std::shared_ptr<ITaskOf<PingResponse>> Ping(const std::string& url) = 0;
};

}  // namespace ostrel
