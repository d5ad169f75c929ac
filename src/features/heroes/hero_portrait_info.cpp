/*
 * Copies a hero entry's id, icon and animated avatar into a portrait record, an absent avatar
 * becoming an empty string.
 */
#include "features/heroes/hero_portrait_info.h"

#include "config/heroes/hero_entries.h"

namespace orvik::features::heroes {

HeroPortraitInfo PortraitInfoOf(const config::HeroConfigEntry& entry) {
  return {entry.ID, entry.IconID, entry.AnimatedAvatar.value_or(std::string())};
}

}  // namespace orvik::features::heroes
