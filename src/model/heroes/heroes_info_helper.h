// What loot screens ask of the hero screens: whether a hero is owned, the hero row of a hero loot, and
// the hero's info popup.
#pragma once

#include <cstdint>
#include <memory>

#include "config/enumerations/enumerations.h"

namespace orvik::config {
struct HeroConfigEntry;
}

namespace orvik::model {

class IHeroesInfoHelper {
 public:
  virtual ~IHeroesInfoHelper() = default;
  virtual bool HasHero(std::int32_t id) const = 0;
  // The hero row of a hero or hero-shard loot id; none for any other.
  virtual std::shared_ptr<const config::HeroConfigEntry> GetHeroConfigEntry(std::int32_t id,
                                                                            config::LootType type) const = 0;
  virtual void ShowHeroInfoPopup(std::int32_t heroId, bool showBuy) = 0;
};

}  // namespace orvik::model
