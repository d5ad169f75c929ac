// The portrait frame of a hero as every hero screen draws it: the owned hero's rarity, stars, valor
// and gem, or the elite look of a hero the player does not have.
#pragma once

#include <cstdint>

#include "features/heroes/heroes_list_items.h"

namespace orvik::config {
class IHeroesConfig;
}
namespace orvik::model {
class IHeroesProfile;
}

namespace orvik::features::heroes {

HeroFrameData MakeFrameData(const model::IHeroesProfile& profile, const config::IHeroesConfig& config,
                            std::int32_t heroId);

}  // namespace orvik::features::heroes
