// The upgrade offers of a science as this device draws them: with advertisements where it can show them.
#pragma once

#include <cstdint>

#include "model/formulas/science_upgrades.h"

namespace orvik::features::clan_science {

class ScienceUpgrades : public model::ScienceUpgrades {
 public:
  using model::ScienceUpgrades::Calculate;
  static Offers Calculate(std::int32_t seed, std::int32_t scienceId);
};

}  // namespace orvik::features::clan_science
