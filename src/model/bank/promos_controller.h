#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "generic/enums/enums.h"
#include "generic/routines/steps.h"

namespace orvik::model {

// What came of a promo code that the player typed, as the server answered it.
// Redeemed with its loot granted; redeemed by this player before; no such code; the code has ended.
ORVIK_ENUM(PromoUseResult, std::int32_t, UsedSuccessfully = 1, AlreadyUsed = 2, DoesntExist = 3, CantUse = 4);

// Redeems promo codes: the server alone knows them and grants their loot.
class IPromosController {
 public:
  // The longest code, in characters, that is ever sent; no code is longer.
  static constexpr std::size_t MaxCodeLength = 64;

  virtual ~IPromosController() = default;
  // One redemption, which the caller starts; `result` (may be empty) hears how it ended, except when
  // another redemption is running or the server failed otherwise. `silent` grants without showing it.
  virtual generic::Steps TryToUsePromoCode(std::string promoCode, std::function<void(PromoUseResult)> result,
                                           bool silent) = 0;
};

}  // namespace orvik::model
