// What a web portal's page sends the game: the portal's answer to a sign-in, to a payment and its
// diagnostics, each to the handler the game has put in place for it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "backend_sdk/core/purchases.h"
#include "generic/enums/enums.h"
#include "generic/json/json.h"
#include "model/players/store_controllers.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class World;
}

namespace orvik::features::accounts {

ORVIK_ENUM(WebPurchaseStatus, std::int32_t, Undefined = 0, Success = 1, Error = 2)

// The status a page writes, in any letter case; Undefined for any other text or none.
WebPurchaseStatus ParseWebPurchaseStatus(const std::optional<std::string>& text);

// Checks of the page's answers, and their entries as texts.
namespace response_extensions {
bool CheckJSON(const std::optional<std::string>& text);
bool CheckDictionary(const generic::Json* map);
bool CheckKey(const generic::Json& map, const std::string& key);
// The map's entries in order, each value as a text: texts as they are, a null as the empty text, any
// other value in its JSON form.
model::WebProviderData Copy(const generic::Json& map);
}  // namespace response_extensions

// A payment the page has settled; it never waits.
struct WebPurchase final : ostrel::IPurchase {
  std::string orderId;
  std::string productId;
  float price = 0;
  std::string currency;

  std::string OrderId() const override { return orderId; }
  std::string ProductId() const override { return productId; }
  float Price() const override { return price; }
  std::string Currency() const override { return currency; }
  std::string RawData() const override { return {}; }
  std::string Signature() const override { return {}; }
  bool Pending() const override { return false; }
};

class WebCallbackReceiver final : public platform::Component {
 public:
  static constexpr const char* Name = "WebCallbackReceiver";
  static constexpr const char* ProviderKey = "provider_data";
  static constexpr const char* StatusKey = "status";
  static constexpr const char* StatusSuccess = "success";

  // Each is answered once and then cleared, but the diagnostics, which hear every report.
  std::function<void(std::optional<std::string> status)> OnPurchasedAction;
  std::function<void(std::optional<model::WebProviderData> providerData)> OnLinkedAction;
  std::function<void(const std::string& data)> OnDiagnosticsAction;

  // The receiver on a node of that name at the origin, kept across scene loads.
  static WebCallbackReceiver& Instantiate(platform::World& world);

  // The page's entry points. A sign-in's answer names the provider's data only with a "success"
  // status; anything else, text that is no JSON object included, answers none.
  void OnSocialLoggedIn(const std::optional<std::string>& jsonData);
  void OnSocialDiagnostics(const std::string& data);
  void OnPurchased(const std::optional<std::string>& status);
};

}  // namespace orvik::features::accounts
