// The server's offers as the rest of the game reads them: the priced offers, the bank lots on offer and
// the store's prices.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace orvik::config {
struct BankItemPriceInfo;
}  // namespace orvik::config

namespace orvik::model {

class IRealServerOfferDto;
class LegacyServerOfferDto;

class IServerOffersController {
 public:
  virtual ~IServerOffersController() = default;
  virtual const std::vector<std::shared_ptr<IRealServerOfferDto>>& GetOffers() const = 0;
  virtual std::vector<std::shared_ptr<LegacyServerOfferDto>> GetLegacyLots() const = 0;
  // The store's price of a product; none before the store has reported it.
  virtual std::shared_ptr<const config::BankItemPriceInfo> GetStorePrice(
      const std::string& inappId) const = 0;
  // An offer is being bought.
  virtual bool PurchasingOffer() const = 0;
};

}  // namespace orvik::model
