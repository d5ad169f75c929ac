// The platform identities that a store or a web portal gives the game, as the account linking asks
// for them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "generic/routines/steps.h"
#include "model/session/session_enums.h"

namespace ostrel {
class IProduct;
class IPurchaseListener;
}  // namespace ostrel

namespace orvik::model {

// An authentication ticket of the desktop store's client.
struct SessionTicket {
  std::string Text;
};

// The desktop store's client: who the player is there, and tickets that prove it to the backend.
class ISteamController {
 public:
  virtual ~ISteamController() = default;
  // The client is running and has a signed-in user.
  virtual bool Initialized() const = 0;
  virtual std::uint64_t UserID() const = 0;
  virtual bool IsOverlayEnabled() const = 0;
  // Asks the client for a ticket; `result` is called once, with none when the client gave none.
  virtual generic::Steps RequestAuthTicket(std::function<void(std::optional<SessionTicket>)> result) = 0;
  // Gives a ticket back once the backend has seen it.
  virtual void CancelAuthTicket(const SessionTicket& ticket) = 0;
  // The user's language in the client, as the store's purchases carry it.
  virtual std::string UserLanguage() const = 0;
  // Reports the client's answer to the purchase of `product` to `listener`, until stopped.
  virtual void ListenPurchase(std::shared_ptr<const ostrel::IProduct> product,
                              ostrel::IPurchaseListener* listener) = 0;
  virtual void StopListenPurchases() = 0;
};

// The identity of the player that a web portal gives, entry by entry, as the backend's link takes it.
using WebProviderData = std::vector<std::pair<std::string, std::string>>;

// The web portal that hosts the game: whether it has answered, and the player's identity there.
class IWebController {
 public:
  virtual ~IWebController() = default;
  virtual bool Initialized() const = 0;
  // The portal's identity of the player, as the backend's link takes it.
  virtual WebProviderData ProviderData() const = 0;
  // The login providers that the portal offers, by their wire names.
  virtual std::vector<std::string> GetProviders() const = 0;
  // Asks the portal who the player is now; `result` is called once, with none when the portal did not
  // answer in time or answered with no identity.
  virtual generic::Steps LinkRoutine(std::int32_t networkId,
                                     std::function<void(std::optional<WebProviderData>)> result) = 0;
  virtual void ShowLoginWindow() = 0;
  // What the portal last reported of itself, for the support screens.
  virtual const std::string& Diagnostics() const = 0;
  virtual void SetDiagnostics(std::string text) = 0;
  // The portal's payment methods, by their lower-case names.
  virtual std::vector<std::string> GetPaymentMethods() const = 0;
  virtual void SetupPayment(PaymentType type) = 0;
  // Buys `product` in the portal, which tells `listener` the result.
  virtual void Purchase(std::shared_ptr<const ostrel::IProduct> product,
                        ostrel::IPurchaseListener* listener) = 0;
  // The portal's payment window is open.
  virtual bool IsPurchasing() const = 0;
  virtual void StopPurchase() = 0;
  // Reports one of the player's statistics to the portal by name.
  virtual void SubmitStats(const std::string& name, std::int32_t value) = 0;
};

}  // namespace orvik::model
