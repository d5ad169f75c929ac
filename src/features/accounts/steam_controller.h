#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "model/players/store_controllers.h"

namespace orvik::features::accounts {

// The desktop store's client as this edition has it: there is none, so it never reports itself ready,
// its user is 0, it hands out no ticket and hears no purchase.
class SteamController final : public model::ISteamController {
 public:
  // The preference that marks the handheld's resolution as checked once.
  static constexpr const char* steamDeckResolutionKey = "STEAM_DECK_RESOLUTION_CHECKED";
  // How long a callback of the client is waited for, in seconds.
  static constexpr double CallbackTimeout = 30;
  // The client's orders in flight by order id, and the store's id of the game: none and 0 without one.
  static inline std::map<std::uint64_t, bool> Transactions;
  static inline std::uint32_t AppID = 0;

  // Starts the client; false, since this edition has none.
  static bool Initialize() { return false; }
  // Whether the handheld's resolution has been checked once already.
  static bool CheckResolution();

  bool Initialized() const override { return false; }
  std::uint64_t UserID() const override { return 0; }
  bool IsOverlayEnabled() const override { return false; }
  generic::Steps RequestAuthTicket(std::function<void(std::optional<model::SessionTicket>)> result) override;
  void CancelAuthTicket(const model::SessionTicket&) override {}
  std::string UserLanguage() const override { return {}; }
  // There is no client to sell through: the purchase fails at once.
  void ListenPurchase(std::shared_ptr<const ostrel::IProduct> product,
                      ostrel::IPurchaseListener* listener) override;
  void StopListenPurchases() override {}
  static void AdditionalLog(const std::string& message);
};

// The game centre of a phone's platform as this edition has it: none, so a sign-in fails at once with
// "not ios"; a sign-in asked for while one is waiting is ignored.
class GameCenterPlatform final {
 public:
  using Callback = std::function<void(bool success, std::string error)>;

  void Authenticate(Callback callback);
  void OnAuthenticated() { Report(true, {}); }
  void OnFailedToAuthenticate(std::string error) { Report(false, std::move(error)); }
  bool IsSignedIn() const { return false; }
  std::string UserID() const { return {}; }

 private:
  void Report(bool success, std::string error);
  Callback _pending;
};

}  // namespace orvik::features::accounts
