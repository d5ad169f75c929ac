#pragma once

#include "model/players/store_controllers.h"

namespace orvik::features::accounts {

// The desktop store's client as this edition has it: there is none, so it never reports itself ready,
// its user is 0, it hands out no ticket and hears no purchase.
class SteamController final : public model::ISteamController {
 public:
  bool Initialized() const override { return false; }
  std::uint64_t UserID() const override { return 0; }
  bool IsOverlayEnabled() const override { return false; }
  generic::Steps RequestAuthTicket(std::function<void(std::optional<model::SessionTicket>)> result) override;
  void CancelAuthTicket(const model::SessionTicket&) override {}
  std::string UserLanguage() const override { return {}; }
  // Never reached: purchases on the desktop store are launched only once its client is ready.
  void ListenPurchase(std::shared_ptr<const ostrel::IProduct>, ostrel::IPurchaseListener*) override {}
  void StopListenPurchases() override {}
  static void AdditionalLog(const std::string& message);
};

}  // namespace orvik::features::accounts
