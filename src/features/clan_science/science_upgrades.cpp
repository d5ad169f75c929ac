/*
 * Supplies the session's advertisement support as the third argument, so callers need only a seed
 * and a science.
 */
#include "features/clan_science/science_upgrades.h"

#include "net/session/split.h"

namespace orvik::features::clan_science {

ScienceUpgrades::Offers ScienceUpgrades::Calculate(std::int32_t seed, std::int32_t scienceId) {
  return Calculate(seed, scienceId, net::Split::IsAdsSupported());
}

}  // namespace orvik::features::clan_science
