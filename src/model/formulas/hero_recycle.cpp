/*
 * IsListed judges the kind of hero and CanRecycleHero the player's own copy; neither pack function
 * asks them, so a caller has to check before it counts packs. Missing rarity or star rows count as
 * zero points instead of failing.
 */
#include "model/formulas/hero_recycle.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "config/constants/global_config.h"
#include "config/heroes/hero_entries.h"
#include "config/levels/level_entries.h"

namespace orvik::model::hero_recycle {

namespace {

std::int32_t ClampPacks(double value) {
  // Written as a negation so that NaN also yields 0; the cast below would be undefined for it, as
  // for values past the 32-bit range.
  if (!(value > 0)) return 0;
  return value >= static_cast<double>(std::numeric_limits<std::int32_t>::max())
             ? std::numeric_limits<std::int32_t>::max()
             : static_cast<std::int32_t>(value);
}

double RarityPoints(const config::IHeroesConfig& heroes, std::int32_t rarity) {
  auto entry = heroes.GetRarityEntry(rarity);
  return entry ? entry->RecyclePoints : 0;
}

}  // namespace

bool IsListed(const config::IHeroesConfig& heroes, std::int32_t heroId) {
  if (std::ranges::find(kKeptHeroes, heroId) != std::end(kKeptHeroes)) return false;
  return heroes.PossibleRecycled().contains(heroId);
}

std::int64_t CompleteSets(std::int64_t amount, std::int64_t size) {
  // The size test also keeps zero out of the division; 25 shards at 10 a set give 2.
  return amount >= 1 && size >= 1 ? amount / size : 0;
}

// Gilds do not block recycling, and HeroPacks counts points for them.
bool CanRecycleHero(const HeroData& hero) {
  if (!hero.IsActiveAndNotShared() || !hero.MisssionId.IsDefault()) return false;
  if (hero.Valor >= 1 || hero.Cap >= 1 || hero.HasInfinityGem()) return false;
  const auto paid = [](std::int32_t value) { return value >= 1; };
  return std::ranges::none_of(hero.Runes, paid) && std::ranges::none_of(hero.Talents, paid);
}

std::int32_t HeroPacks(const config::IHeroesConfig& heroes, const config::IGlobalConfig& global,
                       const config::HeroConfigEntry& entry, const HeroData& hero) {
  auto stars = heroes.GetStarEntry(hero.Stars);
  const double starPoints = stars ? static_cast<double>(stars->Points) : 0;
  const double points = RarityPoints(heroes, hero.Rarity) +
                        (global.RecyclePointPerGildPoint() * hero.Gild + entry.RecyclePoints) + starPoints;
  // The sum is floored once, so fractions of the parts add up: 1.5 + 0.5 gives 2 packs.
  return ClampPacks(std::floor(points));
}

std::int32_t ShardPacks(const config::IHeroesConfig& heroes, const config::HeroConfigEntry& entry,
                        std::int64_t sets) {
  const double points = RarityPoints(heroes, entry.InitialRarity) + entry.RecyclePoints;
  // Floored for one set before multiplying: 2.5 points over 4 sets give 8 packs, not 10.
  return ClampPacks(std::floor(points) * static_cast<double>(sets));
}

std::shared_ptr<const config::LevelAltarEntry> BestAltar(const config::ILevelsConfig& levels,
                                                         std::int32_t maxReachedLevel, bool any) {
  const auto& altars = levels.GetAllLevelAltars();
  std::shared_ptr<const config::LevelAltarEntry> best;
  std::shared_ptr<const config::LevelAltarEntry> first;
  for (const auto& [id, altar] : altars) {
    if (!altar) continue;
    if (!first) first = altar;
    // Strictly higher, so the earlier altar wins a tie; with altars at 10, 50 and 100 and a
    // reached level of 60, the one at 50 is kept.
    if (altar->Level <= maxReachedLevel && (!best || altar->Level > best->Level)) best = altar;
  }
  return best ? best : (any ? first : nullptr);
}

}  // namespace orvik::model::hero_recycle
