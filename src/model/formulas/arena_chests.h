// The price in bottles of opening an arena chest at once, as the client shows it and the server takes it.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace orvik::model::arena_chests {

// The hours left, rounded up, at the price of an hour: a chest with half an hour left at 10 bottles
// an hour costs 5, with a second left 1. Nothing left, or a price that is not a finite positive
// number, costs nothing.
inline std::int32_t CrackPrice(double bottlesPerHour, double secondsLeft) {
  if (!(secondsLeft > 0)) return 0;
  const double price = std::ceil(bottlesPerHour * secondsLeft / 3600.0);
  if (!std::isfinite(price) || price <= 0) return 0;
  if (price >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(price);
}

}  // namespace orvik::model::arena_chests
