// The web page that hosts the game on a portal, as the game asks things of it. The page answers by
// calling the entry points of the scene object named "WebCallbackReceiver".
#pragma once

#include <optional>
#include <string>

#include "backend_sdk/core/purchases.h"

namespace orvik::features::accounts {

class IWebPage {
 public:
  virtual ~IWebPage() = default;
  // The page takes the game out of full-screen mode, so that its own windows can be seen.
  virtual void ExitFullScreen() = 0;
  // Opens the page's payment of `productId` with the backend's data of the purchase it has begun
  // (none when the backend gave none); the page reports the outcome through `OnPurchased`.
  virtual void OpenPayment(const std::string& productId, const std::optional<ostrel::StringMap>& payment) = 0;
};

}  // namespace orvik::features::accounts
