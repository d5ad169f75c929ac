// The portrait frame of a hero as every hero screen draws it: the owned hero's rarity, stars, valor
// and gem, or the elite look of a hero the player does not have.
#pragma once

#include <cstdint>
#include <string>

#include "features/heroes/heroes_list_items.h"

namespace orvik::config {
class IHeroesConfig;
struct HeroConfigEntry;
}  // namespace orvik::config
namespace orvik::model {
class IHeroesProfile;
}

namespace orvik::features::heroes {

// What a portrait needs of a hero to draw it: which hero, its picture and its animated avatar.
struct HeroPortraitInfo {
  std::int32_t ConfigId = 0;
  std::string IconID;
  std::string AnimatedAvatar;
};

HeroPortraitInfo PortraitInfoOf(const config::HeroConfigEntry& entry);

// The theme's portrait frame for a rarity's frame id.
std::string FrameSpriteOf(std::int32_t frameId);
// The frame of a rarity with those stars and marks; an unknown rarity takes the first frame.
HeroFrameData FrameDataOf(const config::IHeroesConfig& config, std::int32_t rarityId, std::int32_t stars,
                          bool hasInfinityGem, std::int32_t valor);

HeroFrameData MakeFrameData(const model::IHeroesProfile& profile, const config::IHeroesConfig& config,
                            std::int32_t heroId);
// The frame of a hero as it first joins: its initial rarity and stars, no gem and no valor.
HeroFrameData InitialFrameData(const config::IHeroesConfig& config, const config::HeroConfigEntry& entry);

}  // namespace orvik::features::heroes
