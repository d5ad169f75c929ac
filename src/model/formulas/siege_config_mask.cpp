/*
 * Combines an id with date figures by XOR alone, keeping no state, so masking and unmasking are
 * the same call with the same two times.
 */
#include "model/formulas/siege_config_mask.h"

namespace orvik::model::siege_mask {

std::int32_t Mask(std::int32_t id, const generic::DateTime& created, const generic::DateTime& updated) {
  // Wrapped through unsigned arithmetic, so no product overflows.
  const auto day = static_cast<std::uint32_t>(created.Day() + kDayAddend);
  const auto minute =
      static_cast<std::uint32_t>(created.Minute()) * static_cast<std::uint32_t>(kMinuteMultiplier);
  const auto second =
      static_cast<std::uint32_t>(updated.Second()) * static_cast<std::uint32_t>(kSecondMultiplier);
  // For id 7, creation on day 1 at minute 0 and an update at second 0, this is 7 ^ 54 = 49, and 49
  // ^ 54 gives 7 again.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(id) ^ day ^ minute ^ second);
}

}  // namespace orvik::model::siege_mask
