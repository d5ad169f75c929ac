#include "features/heroes/hero_frames.h"

#include <algorithm>

#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "model/heroes/hero_data.h"
#include "model/heroes/heroes_profile_interface.h"

namespace orvik::features::heroes {

HeroPortraitInfo PortraitInfoOf(const config::HeroConfigEntry& entry) {
  return {entry.ID, entry.IconID, entry.AnimatedAvatar.value_or(std::string())};
}

HeroFrameData MakeFrameData(const model::IHeroesProfile& profile, const config::IHeroesConfig& config,
                            std::int32_t heroId) {
  HeroFrameData frame;
  if (const model::HeroData* hero = profile.IsHeroPresent(heroId) ? profile.GetHeroData(heroId) : nullptr) {
    frame.Rarity = config.GetRarityIndex(hero->Rarity);
    frame.Stars = hero->Stars;
    frame.Valor = hero->Valor;
    frame.HasGem = hero->InfinityGemSince.has_value();
  } else if (config.GetHeroEntry(heroId)) {
    frame.Elite = true;
  }
  if (frame.Rarity < 0) frame.Rarity = 0;
  return frame;
}

HeroFrameData InitialFrameData(const config::IHeroesConfig& config, const config::HeroConfigEntry& entry) {
  HeroFrameData frame;
  frame.Rarity = std::max(config.GetRarityIndex(entry.InitialRarity), 0);
  frame.Stars = entry.InitialStars;
  return frame;
}

}  // namespace orvik::features::heroes
