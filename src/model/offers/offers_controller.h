// Buying a clicker offer, for bottles or after a watched advert, as the offers screen asks for it.
#pragma once

#include <cstdint>

namespace orvik::model {

class IOffersController {
 public:
  virtual ~IOffersController() = default;
  // `ads` true: the player has just watched an advert for it; false: he pays its bottles.
  virtual void PurchaseOffer(std::int32_t offerId, bool ads) = 0;
  // Offers are never bought as bank lots.
  virtual void PurchaseLot(std::int32_t offerId, bool ads) = 0;
};

}  // namespace orvik::model
