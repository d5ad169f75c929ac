// The scaling of a battle card's stats by its rarity, stars, gild and valor: what the card screens
// show and what the server's battles fight with.
#pragma once

#include <cstdint>

namespace orvik::config {
struct BattlerHeroEntry;
class IBattlerUIConfig;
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

// An ability's chance in whole percent, rounded half to even; past the 32-bit range it saturates to
// the nearer end and NaN gives 0.
std::int32_t ChancePercent(double chance);

}  // namespace orvik::model::card_stats
