// The weekly boss siege as the hero rules read it: the battlers that may be elite, and each
// period's elite guns and heroes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "generic/enums/enums.h"

namespace orvik::config {

ORVIK_ENUM(BossSiegeEliteLevel, std::int32_t, None = 0, Low = 1, Average = 2, High = 3, Gun = 1000)

// The bonus an elite level gives: 5 for each level and 5 more, 100 for a gun, 1 when not elite.
inline std::int32_t ToBonus(BossSiegeEliteLevel level) {
  switch (level) {
    case BossSiegeEliteLevel::Low:
    case BossSiegeEliteLevel::Average:
    case BossSiegeEliteLevel::High:
      return 5 * static_cast<std::int32_t>(level) + 5;
    case BossSiegeEliteLevel::Gun:
      return 100;
    default:
      return 1;
  }
}

// One siege period.
struct BossSiegeEntry {
  std::int32_t ID = 0;
  std::set<std::int32_t> EliteGuns;
  std::map<std::int32_t, BossSiegeEliteLevel> EliteHeroes;
};

class IBossSiegeConfig {
 public:
  virtual ~IBossSiegeConfig() = default;
  // Every battler that some period may make elite.
  virtual const std::set<std::int32_t>& Elites() const = 0;
  // The period, or none.
  virtual std::shared_ptr<const BossSiegeEntry> GetSiegeEntry(std::int32_t siegeId) const = 0;
};

}  // namespace orvik::config
