// The web portal as an edition that does not run in one has it.
#pragma once

#include <string>
#include <utility>

#include "model/players/store_controllers.h"

namespace orvik::features::accounts {

// No portal hosts the game: it never answers, gives no identity and no payment method, and a purchase
// through it is never launched, since purchases go to the portal only on the web.
class WebDummyController final : public model::IWebController {
 public:
  bool Initialized() const override { return false; }
  model::WebProviderData ProviderData() const override { return {}; }
  std::vector<std::string> GetProviders() const override { return {}; }
  // There is no portal to ask: the answer is none, at once.
  generic::Steps LinkRoutine(std::int32_t networkId,
                             std::function<void(std::optional<model::WebProviderData>)> result) override;
  void ShowLoginWindow() override {}
  const std::string& Diagnostics() const override { return _diagnostics; }
  void SetDiagnostics(std::string text) override { _diagnostics = std::move(text); }
  std::vector<std::string> GetPaymentMethods() const override { return {}; }
  void SetupPayment(model::PaymentType) override {}
  void Purchase(std::shared_ptr<const ostrel::IProduct>, ostrel::IPurchaseListener*) override {}
  bool IsPurchasing() const override { return false; }
  void StopPurchase() override {}
  void SubmitStats(const std::string&, std::int32_t) override {}

 private:
  std::string _diagnostics;
};

}  // namespace orvik::features::accounts
