// The clicker offers: made while the player plays, bought for bottles or after a watched advert, and
// their bonuses run and ended.
#pragma once

#include <cstdint>

namespace orvik::model {

class IOffersController {
 public:
  virtual ~IOffersController() = default;
  // After every restore of the game from its save: the running bonuses act again, and a new server
  // day renews the day's adverts.
  virtual void Initialize() = 0;
  // `ads` true: the player has just watched an advert for it; false: he pays its bottles.
  virtual void PurchaseOffer(std::int32_t offerId, bool ads) = 0;
  // Offers are never bought as bank lots.
  virtual void PurchaseLot(std::int32_t offerId, bool ads) = 0;
};

}  // namespace orvik::model
