// What a hero's portrait needs of the hero to draw it, taken from its config entry.
#pragma once

#include <cstdint>
#include <string>

namespace orvik::config {
struct HeroConfigEntry;
}  // namespace orvik::config

namespace orvik::features::heroes {

// Which hero, its picture and its animated avatar.
struct HeroPortraitInfo {
  std::int32_t ConfigId = 0;
  std::string IconID;
  std::string AnimatedAvatar;
};

HeroPortraitInfo PortraitInfoOf(const config::HeroConfigEntry& entry);

}  // namespace orvik::features::heroes
