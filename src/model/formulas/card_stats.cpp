#include "model/formulas/card_stats.h"

#include <cmath>
#include <limits>

#include "config/battler/battler_ui_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "generic/math/math_utils.h"

namespace orvik::model::card_stats {

namespace {

constexpr std::int64_t kLongMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kLongMin = std::numeric_limits<std::int64_t>::min();

std::int64_t SaturatingMultiply(std::int64_t a, std::int64_t b) {
  std::int64_t product = 0;
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  return (a < 0) != (b < 0) ? kLongMin : kLongMax;
}

}  // namespace

std::int64_t ScaleStat(std::int64_t base, const CardScale& scale) {
  const std::int64_t rarityProduct = SaturatingMultiply(base, scale.rarityMultiplier);
  const double value = scale.starsMultiplier * static_cast<double>(rarityProduct) * (1 + scale.gild * 0.001) *
                       (1 + scale.valor * 0.2);
  return SaturatingMultiply(scale.multiplier, generic::math_utils::ClampToLong(value));
}

CardScale ScaleOf(const config::IBattlerUIConfig& tables, std::int32_t rarity, std::int32_t stars,
                  std::int32_t gild, std::int32_t valor, std::int64_t multiplier) {
  CardScale scale{.gild = gild, .valor = valor, .multiplier = multiplier};
  if (auto entry = tables.RarityConfig().Get(rarity)) scale.rarityMultiplier = entry->Multiplier;
  if (auto entry = tables.StarsConfig().Get(stars)) scale.starsMultiplier = entry->Multiplier;
  return scale;
}

ScaledStats Scale(const config::BattlerHeroEntry& entry, const CardScale& scale) {
  return {.hitPoints = ScaleStat(entry.HitPoints, scale),
          .attack = ScaleStat(entry.Attack, scale),
          .defense = ScaleStat(entry.Defense, scale),
          .wisdom = ScaleStat(entry.Wisdom, scale),
          .agility = ScaleStat(entry.Agility, scale),
          .power = ScaleStat(entry.Power, scale)};
}

std::int32_t ChancePercent(double chance) {
  return generic::math_utils::ClampToInt(std::nearbyint(chance * 100));
}

}  // namespace orvik::model::card_stats
