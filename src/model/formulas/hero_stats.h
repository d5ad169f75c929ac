// The factors of a hero's main stat that come from configs alone: the level milestones, the hero's
// own ability factors, the gild factor, and the clicking hero's PvP hit points.
#pragma once

#include <cstdint>
#include <vector>

#include "config/constants/global_config.h"
#include "generic/numbers/quad.h"

namespace orvik::config {
class IHeroesConfig;
struct HeroConfigEntry;
}  // namespace orvik::config

namespace orvik::model {

using generic::Quad;

namespace hero_stats {

// gildMultiplier * gildPoints + 1, in single precision.
float GildFactor(float gildMultiplier, std::int32_t gildPoints);
// The product of the hero's SelfStatIncrease factors and (level * factor) of its SelfStatPerLevel
// ones, over the abilities unlocked at or below the level.
double AbilityBasedFactor(const config::HeroConfigEntry& entry, std::int32_t level);
// 450 + 20 * (level - 1)^2.5, plus the PvP hero's cost times 1.07^(level - 1) from level 101.
Quad PVPCharacterHP(std::int32_t heroLevel, Quad pvpHeroCost);

}  // namespace hero_stats

class LevelMilestones;

namespace hero_stats {

// What a damage hero of that level, gild, stars and rarity deals by itself, without the run's bonuses,
// timed abilities or gem: the figure another player's profile shows. Zero below level 1.
Quad ProfileDps(const config::IHeroesConfig& heroes, const config::HeroConfigEntry& entry,
                LevelMilestones& milestones, std::int32_t level, std::int32_t gild, std::int32_t stars,
                std::int32_t rarity);

}  // namespace hero_stats

// The product of the global level milestones up to a level: at each level the largest multiplier of
// the rows that apply there. Products are kept by level, so a far level costs its computation once;
// Reset drops them when the configs reload.
class LevelMilestones {
 public:
  LevelMilestones() = default;
  explicit LevelMilestones(std::vector<config::HeroDPSMultiplier> rows) { Reset(std::move(rows)); }

  void Reset(std::vector<config::HeroDPSMultiplier> rows);
  // 1 for levels below 1.
  Quad Product(std::int32_t level);

 private:
  std::vector<config::HeroDPSMultiplier> _rows;
  std::vector<Quad> _products{Quad::One};
};

}  // namespace orvik::model
