// What the bank's screens and the server's offers hand the purchase confirmation before it opens: the
// lot or the offer to confirm.
#pragma once

#include <memory>

namespace orvik::config {
class IBankItemInfo;
}
namespace orvik::model {
class IRealServerOfferDto;
}

namespace orvik::features::bank {

class IPurchaseConfirmationMediator {
 public:
  virtual ~IPurchaseConfirmationMediator() = default;
  // The offer the confirmation shows when it opens next; `canClaimOffer` when tickets claim it.
  virtual void SetData(std::shared_ptr<model::IRealServerOfferDto> offer, bool canClaimOffer) = 0;
  // The lot the confirmation shows when it opens next.
  virtual void SetData(std::shared_ptr<const config::IBankItemInfo> bankLot) = 0;
};

}  // namespace orvik::features::bank
