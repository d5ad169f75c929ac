// What the bank's screens hand the purchase confirmation: the lot to confirm before it opens.
#pragma once

#include <memory>

namespace orvik::config {
class IBankItemInfo;
}

namespace orvik::features::bank {

class IPurchaseConfirmationMediator {
 public:
  virtual ~IPurchaseConfirmationMediator() = default;
  // The lot the confirmation shows when it opens next.
  virtual void SetBankItem(std::shared_ptr<const config::IBankItemInfo> item) = 0;
};

}  // namespace orvik::features::bank
