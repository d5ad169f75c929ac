#include "features/accounts/steam_controller.h"

#include "backend_sdk/core/purchases.h"
#include "engine/preferences/cached_preferences.h"
#include "framework/core/logger.h"

namespace orvik::features::accounts {

generic::Steps SteamController::RequestAuthTicket(
    std::function<void(std::optional<model::SessionTicket>)> result) {
  if (result) result(std::nullopt);
  co_return;
}

void SteamController::ListenPurchase(std::shared_ptr<const ostrel::IProduct> product,
                                     ostrel::IPurchaseListener* listener) {
  if (listener)
    listener->OnPurchaseFailed(product, std::nullopt, "Purchasing unsupported",
                               ostrel::FailedPurchaseResolution::Unknown);
}

void GameCenterPlatform::Authenticate(Callback callback) {
  if (_pending) return;
  _pending = std::move(callback);
  OnFailedToAuthenticate("not ios");
}

void GameCenterPlatform::Report(bool success, std::string error) {
  // The callback is let go before it runs, so that it may ask again.
  Callback pending = std::move(_pending);
  _pending = nullptr;
  if (pending) pending(success, std::move(error));
}

bool SteamController::CheckResolution() {
  return engine::PlayerPrefsWithCache::Shared().HasKey(steamDeckResolutionKey);
}

void SteamController::AdditionalLog(const std::string& message) {
  framework::Logger::Log("[SteamController] " + message);
}

}  // namespace orvik::features::accounts
