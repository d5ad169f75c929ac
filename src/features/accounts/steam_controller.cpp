#include "features/accounts/steam_controller.h"

#include "framework/core/logger.h"

namespace orvik::features::accounts {

generic::Steps SteamController::RequestAuthTicket(
    std::function<void(std::optional<model::SessionTicket>)> result) {
  if (result) result(std::nullopt);
  co_return;
}

void SteamController::AdditionalLog(const std::string& message) {
  framework::Logger::Log("[SteamController] " + message);
}

}  // namespace orvik::features::accounts
