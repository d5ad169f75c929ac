#include "model/formulas/league_attacks.h"

#include <algorithm>
#include <cmath>

namespace orvik::model::league_attacks {

Attacks At(std::int32_t attacksLeft, generic::DateTime refillAt, generic::DateTime now) {
  // The client reads the span as a 32-bit float, as its countdown shows it.
  const auto t = static_cast<float>((refillAt - now).TotalSeconds());
  if (t >= 0) return {attacksLeft, t};
  const double past = -static_cast<double>(t);
  const double gained = std::ceil(past / kRefillSeconds);
  const double count = std::min<double>(kMaxAttacks, static_cast<double>(attacksLeft) + gained);
  return {static_cast<std::int32_t>(count), kRefillSeconds - std::fmod(past, kRefillSeconds)};
}

}  // namespace orvik::model::league_attacks
