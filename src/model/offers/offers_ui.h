// The offers screen as the HUD opens it.
#pragma once

#include <memory>

namespace orvik::model {

struct OfferInfo;

// Prepares the offers popup for one clicker offer before the popup shows.
class IOffersUIMediator {
 public:
  virtual ~IOffersUIMediator() = default;
  virtual void SetupOffer(std::shared_ptr<const OfferInfo> info) = 0;
};

}  // namespace orvik::model
