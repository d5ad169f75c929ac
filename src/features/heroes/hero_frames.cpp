/*
 * Turns a hero's config entry or owned state into the plain data that a portrait is drawn from.
 * MakeFrameData picks the source, and FrameDataOf builds the frame for every one of them, so the
 * fallback for an unknown rarity sits in one place. Nothing is kept between calls.
 */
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

std::string FrameSpriteOf(std::int32_t frameId) {
  static const char* const names[] = {"common", "uncommon", "rare", "epic", "legendary", "mythic"};
  // Ids outside the table are clamped: 9 gives portrait-mythic and -1 gives portrait-common. The
  // bounds must follow the length of names.
  const std::int32_t index = std::clamp(frameId, 0, 5);
  return std::string("portrait-") + names[index];
}

HeroFrameData FrameDataOf(const config::IHeroesConfig& config, std::int32_t rarityId, std::int32_t stars,
                          bool hasInfinityGem, std::int32_t valor) {
  HeroFrameData frame;
  auto rarity = config.GetRarityEntry(rarityId);
  // Only the sprite falls back to frame 0; RarityID keeps the id that was asked for.
  frame.FrameSpriteName = FrameSpriteOf(rarity ? rarity->FrameID : 0);
  frame.RarityID = rarityId;
  frame.Stars = stars;
  frame.HasInfinityGem = hasInfinityGem;
  frame.HasValor = valor > 0;
  return frame;
}

HeroFrameData MakeFrameData(const model::IHeroesProfile& profile, const config::IHeroesConfig& config,
                            std::int32_t heroId) {
  // An owned hero's state comes first, then the config's initial look, and an id found in neither
  // gets a bare frame of rarity 0.
  if (const model::HeroData* hero = profile.IsHeroPresent(heroId) ? profile.GetHeroData(heroId) : nullptr)
    return FrameDataOf(config, hero->Rarity, hero->Stars, hero->InfinityGemSince.has_value(), hero->Valor);
  if (auto entry = config.GetHeroEntry(heroId)) return InitialFrameData(config, *entry);
  return FrameDataOf(config, 0, 0, false, 0);
}

HeroFrameData InitialFrameData(const config::IHeroesConfig& config, const config::HeroConfigEntry& entry) {
  return FrameDataOf(config, entry.InitialRarity, entry.InitialStars, false, 0);
}

}  // namespace orvik::features::heroes
