#pragma once

#include "model/players/store_controllers.h"

namespace orvik::app::absent {

// The web portal's controller is not in the game: the portal never answers, gives no identity and
// takes no payment.
class NoWebPortal final : public model::IWebController {
 public:
  bool Initialized() const override { return false; }
  std::vector<std::pair<std::string, std::string>> ProviderData() const override { return {}; }
  std::vector<std::string> GetPaymentMethods() const override { return {}; }
  void SetupPayment(model::PaymentType) override {}
  // Never reached: a purchase is launched on the web only once the portal has answered.
  void Purchase(std::shared_ptr<const ostrel::IProduct>, ostrel::IPurchaseListener*) override {}
  bool IsPurchasing() const override { return false; }
  void StopPurchase() override {}
  void SubmitStats(const std::string&, std::int32_t) override {}
};

}  // namespace orvik::app::absent
