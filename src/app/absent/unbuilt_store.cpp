/*
 * Logs the payment platform and ends without yielding; the other two arguments are ignored.
 */
#include "app/absent/unbuilt_store.h"

#include "framework/core/logger.h"

namespace orvik::app::absent {

generic::Steps UnbuiltInAppController::InitializeAsync(std::string, std::string platform, std::string) {
  framework::Logger::Log("[InAppController] No store in this build for the payment platform " + platform);
  co_return;
}

}  // namespace orvik::app::absent
