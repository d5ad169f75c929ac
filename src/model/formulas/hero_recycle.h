// What recycling a spare hero or its complete shard sets at an altar is worth, which heroes may go,
// and which altar a player has reached: the same rules for the client's offers and the server's charge.
#pragma once

#include <cstdint>
#include <memory>

#include "config/heroes/heroes_config.h"
#include "config/levels/levels_config.h"
#include "model/heroes/hero_data.h"

namespace orvik::config {
class IGlobalConfig;
}

namespace orvik::model::hero_recycle {

// Heroes that are never offered, whatever the hero table allows.
inline constexpr std::int32_t kKeptHeroes[] = {35, 19};

// Offered at all: the hero table allows recycling it and it is not one of the kept heroes.
bool IsListed(const config::IHeroesConfig& heroes, std::int32_t heroId);
// Complete sets in a stock of shards; 0 unless both counts are at least 1.
std::int64_t CompleteSets(std::int64_t amount, std::int64_t size);
// The hero itself may go: active, not shared, not on a mission, and carrying nothing that was paid
// for beyond its gilds (valor, blessing, the infinity gem, runes, talents).
bool CanRecycleHero(const HeroData& hero);
// Packs for the hero: its rarity's and its own points, the gild points and its stars' points, at least 0.
std::int32_t HeroPacks(const config::IHeroesConfig& heroes, const config::IGlobalConfig& global,
                       const config::HeroConfigEntry& entry, const HeroData& hero);
// Packs for `sets` complete shard sets of the hero, at its first rarity; at least 0.
std::int32_t ShardPacks(const config::IHeroesConfig& heroes, const config::HeroConfigEntry& entry,
                        std::int64_t sets);
// The reached altar on the highest level, the first of equals; with `any` and none reached, the first.
std::shared_ptr<const config::LevelAltarEntry> BestAltar(const config::ILevelsConfig& levels,
                                                         std::int32_t maxReachedLevel, bool any);

}  // namespace orvik::model::hero_recycle
