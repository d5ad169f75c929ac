#pragma once

#include <memory>
#include <string>

#include "backend_sdk/core/reachability.h"

namespace ostrel {

// Pings over the backend's REST protocol, without a token.
class ReachabilityManager final : public IReachabilityManager {
 public:
  std::shared_ptr<ITaskOf<PingResponse>> XelPing() override;
  std::shared_ptr<ITaskOf<PingResponse>> Ping(const std::string& url) override;
};

}  // namespace ostrel
