/*
 * The fee is reckoned in float and kept between 0 and the 32-bit maximum.
 */
#include "model/formulas/market_fees.h"

#include <cmath>
#include <limits>

namespace orvik::model::market_fees {

std::int32_t Commission(std::int64_t price, std::int32_t percent) {
  const float value = std::ceil(static_cast<float>(price) / 100.0f * static_cast<float>(percent));
  if (!(value > 0.0f)) return 0;
  // The maximum becomes 2147483648 as a float, so equality must saturate too.
  if (value >= static_cast<float>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);
}

}  // namespace orvik::model::market_fees
