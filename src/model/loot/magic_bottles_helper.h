// Checks or spends magic bottles for a price, and asks for more with a retry when the player is short.
#pragma once

#include <cstdint>
#include <functional>

namespace orvik::model {

class IMagicBottlesHelper {
 public:
  virtual ~IMagicBottlesHelper() = default;
  // Spends and runs onSuccess; when short, raises the not-enough event with a retry that does both.
  virtual void SpendBottlesOrShowPopup(std::int64_t price, std::function<void()> onSuccess) = 0;
  // Runs onEnough when the bottles cover the price; spends nothing.
  virtual void CheckBottlesOrShowPopup(std::int64_t price, std::function<void()> onEnough) = 0;
  virtual bool TryToSpendMagicBottles(std::int64_t price) = 0;
};

}  // namespace orvik::model
