// The scaling of a battle card's stats by its rarity, stars, gild and valor, and their growth by a
// hero's learned talents and blessing: what the card screens show and what the server's battles fight
// with.
#pragma once

#include <cstdint>
#include <map>
#include <span>

namespace orvik::config {
struct BattlerHeroEntry;
class IBattlerUIConfig;
class ITalentsConfig;
}  // namespace orvik::config

namespace orvik::model::card_stats {

// What a card's stats are scaled by: the rarity table's integer multiplier, the stars table's
// multiplier, the gild points, the valor and a whole-number multiplier (a stack's count, or an
// elite factor).
struct CardScale {
  std::int32_t rarityMultiplier = 1;
  double starsMultiplier = 1;
  std::int32_t gild = 0;
  std::int32_t valor = 0;
  std::int64_t multiplier = 1;
};

// The six scaled stats of a card.
struct ScaledStats {
  std::int64_t hitPoints = 0;
  std::int64_t attack = 0;
  std::int64_t defense = 0;
  std::int64_t wisdom = 0;
  std::int64_t agility = 0;
  std::int64_t power = 0;
};

// multiplier x truncate(stars x (base x rarity) x (1 + gild x 0.001) x (1 + valor x 0.2)): the first
// product in 64-bit integers, the rest in doubles in this order, truncated toward zero. Results past
// the 64-bit range, infinities among them, saturate to the nearer end; NaN gives 0.
std::int64_t ScaleStat(std::int64_t base, const CardScale& scale);

// The scale of a card from the rarity and stars tables (a key missing from a table takes its entry 0;
// an empty table multiplies by 1).
CardScale ScaleOf(const config::IBattlerUIConfig& tables, std::int32_t rarity, std::int32_t stars,
                  std::int32_t gild, std::int32_t valor, std::int64_t multiplier);

ScaledStats Scale(const config::BattlerHeroEntry& entry, const CardScale& scale);

// What a hero card's learned talents and blessing add: each talent raises the base stats it names by
// its percentages, summed over the learned nodes, and the blessing multiplies every stat, power
// included, by 1 plus the bonus of its level. The talents' quasi stats are summed apart, in percent:
// ATK_BONUS makes the card's hits stronger, DEF_BONUS the hits it takes weaker, DODGE_BONUS adds to
// its chance to dodge; the blessing leaves them as they are.
struct CardGrowth {
  std::int32_t hitPointsPercent = 0;
  std::int32_t attackPercent = 0;
  std::int32_t defensePercent = 0;
  std::int32_t wisdomPercent = 0;
  std::int32_t agilityPercent = 0;
  double blessing = 1;
  std::int32_t attackBonusPercent = 0;
  std::int32_t defenseBonusPercent = 0;
  std::int32_t dodgeBonusPercent = 0;
};

// Where a growth's figures come from: the talent tree's nodes and the blessing levels' bonuses. A
// table left null adds nothing, as when its feature is switched off.
struct GrowthTables {
  const config::ITalentsConfig* talents = nullptr;
  const std::map<std::int32_t, double>* blessings = nullptr;
};

// The growth of a card with these learned talent nodes and this blessing level. Only hero cards grow;
// a node without a talent and a level without a bonus add nothing.
CardGrowth GrowthOf(const GrowthTables& tables, const config::BattlerHeroEntry& entry,
                    std::span<const std::int32_t> talents, std::int32_t blessing);

// truncate(truncate(stat x (100 + percent) / 100) x blessing): the talents' share in whole numbers,
// then the blessing in doubles; past the 64-bit range the result saturates to the nearer end.
std::int64_t GrowStat(std::int64_t stat, std::int32_t percent, double blessing);

// The stats of one of the card grown, then times the scale's multiplier.
ScaledStats Scale(const config::BattlerHeroEntry& entry, const CardScale& scale, const CardGrowth& growth);

// An ability's chance in whole percent, rounded half to even; past the 32-bit range it saturates to
// the nearer end and NaN gives 0.
std::int32_t ChancePercent(double chance);

}  // namespace orvik::model::card_stats
