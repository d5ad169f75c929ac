/*
 * Turns a card's base stats into the figures it is shown and fights with. ScaleOf and GrowthOf
 * first gather the factors from the config tables; Scale then applies them to each stat. With
 * growth, the order is rarity, stars, gild and valor, then talents, then blessing, and the
 * whole-number multiplier last. Fractions are cut off between these stages, so changing their
 * order changes results.
 */
#include "model/formulas/card_stats.h"

#include <cmath>
#include <limits>

#include "config/battler/battler_ui_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/talents/talents_config.h"
#include "generic/math/math_utils.h"

namespace orvik::model::card_stats {

namespace {

constexpr std::int64_t kLongMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kLongMin = std::numeric_limits<std::int64_t>::min();

std::int64_t SaturatingMultiply(std::int64_t a, std::int64_t b) {
  std::int64_t product = 0;
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  // Overflow needs two nonzero factors, so their signs alone tell which end the true product lies
  // beyond.
  return (a < 0) != (b < 0) ? kLongMin : kLongMax;
}

}  // namespace

// Truncation comes before the multiplier. Base 101 with rarity 3, stars 1.5, gild 50 and valor 1
// gives 572.67, cut to 572; a multiplier of 2 then makes 1144, not 1145.
std::int64_t ScaleStat(std::int64_t base, const CardScale& scale) {
  const std::int64_t rarityProduct = SaturatingMultiply(base, scale.rarityMultiplier);
  const double value = scale.starsMultiplier * static_cast<double>(rarityProduct) * (1 + scale.gild * 0.001) *
                       (1 + scale.valor * 0.2);
  return SaturatingMultiply(scale.multiplier, generic::math_utils::ClampToLong(value));
}

CardScale ScaleOf(const config::IBattlerUIConfig& tables, std::int32_t rarity, std::int32_t stars,
                  std::int32_t gild, std::int32_t valor, std::int64_t multiplier) {
  CardScale scale{.gild = gild, .valor = valor, .multiplier = multiplier};
  // When a lookup yields no entry, the factor keeps its CardScale default of 1 and the stat passes
  // through unchanged.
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

// Percentages add up rather than compound: nodes giving 5 and 7 to attack make 12. The ids are not
// checked for duplicates, so a node listed twice counts twice.
CardGrowth GrowthOf(const GrowthTables& tables, const config::BattlerHeroEntry& entry,
                    std::span<const std::int32_t> talents, std::int32_t blessing) {
  CardGrowth growth;
  if (entry.Type != battle_engine::CardType::Hero) return growth;
  if (tables.talents != nullptr) {
    using battle_engine::StatType;
    for (std::int32_t id : talents) {
      const auto node = tables.talents->GetNode(id);
      if (!node || !node->Talent) continue;
      for (const auto& [stat, percent] : node->Talent->Bonuses) {
        std::int32_t* sum = stat == StatType::HP    ? &growth.hitPointsPercent
                            : stat == StatType::ATK ? &growth.attackPercent
                            : stat == StatType::DEF ? &growth.defensePercent
                            : stat == StatType::WIS ? &growth.wisdomPercent
                            : stat == StatType::AGI ? &growth.agilityPercent
                                                    : nullptr;
        // Adding in double and clamping afterwards keeps a large sum from overflowing the 32-bit
        // field. Stats outside the list above have no field and are ignored.
        if (sum != nullptr) *sum = generic::math_utils::ClampToInt(static_cast<double>(*sum) + percent);
      }
      for (const auto& [stat, percent] : node->Talent->Quasy) {
        std::int32_t* sum = stat == StatType::ATK_BONUS     ? &growth.attackBonusPercent
                            : stat == StatType::DEF_BONUS   ? &growth.defenseBonusPercent
                            : stat == StatType::DODGE_BONUS ? &growth.dodgeBonusPercent
                                                            : nullptr;
        if (sum != nullptr) *sum = generic::math_utils::ClampToInt(static_cast<double>(*sum) + percent);
      }
    }
  }
  // A level of 0 or less means no blessing. The table holds the bonus alone, so 0.25 becomes the
  // factor 1.25.
  if (tables.blessings != nullptr && blessing > 0) {
    const auto found = tables.blessings->find(blessing);
    if (found != tables.blessings->end()) growth.blessing = 1 + found->second;
  }
  return growth;
}

// Stat 250 at 15 percent has k = 115, q = 2 and r = 50: 230 + 57 = 287, the truncated 287.5.
std::int64_t GrowStat(std::int64_t stat, std::int32_t percent, double blessing) {
  if (percent != 0) {
    // stat = 100q + r, so stat x k / 100 truncated is q x k + r x k / 100 with no product to overflow
    // but the first, which saturates.
    const std::int64_t k = 100 + static_cast<std::int64_t>(percent);
    const std::int64_t whole = SaturatingMultiply(stat / 100, k);
    const std::int64_t rest = (stat % 100) * k / 100;
    std::int64_t sum = 0;
    // Both terms take their sign from the stat and k, so they never pull in opposite directions
    // and the sign of whole picks the end to saturate to.
    stat = __builtin_add_overflow(whole, rest, &sum) ? (whole < 0 ? kLongMin : kLongMax) : sum;
  }
  // Skipping the multiplication keeps stats above 2^53 exact, which a trip through double would
  // round.
  if (blessing == 1) return stat;
  return generic::math_utils::ClampToLong(static_cast<double>(stat) * blessing);
}

ScaledStats Scale(const config::BattlerHeroEntry& entry, const CardScale& scale, const CardGrowth& growth) {
  CardScale one = scale;
  // Growth is worked out for a single card and only then multiplied, so a stack is an exact
  // multiple of one card. A stat of 10 at 15 percent grows to 11, and three cards have 33; growing
  // 30 at once would give 34.
  one.multiplier = 1;
  auto stat = [&](std::int64_t base, std::int32_t percent) {
    return SaturatingMultiply(scale.multiplier, GrowStat(ScaleStat(base, one), percent, growth.blessing));
  };
  // Power has no talent percentage, so 0 is passed and only the blessing raises it.
  return {.hitPoints = stat(entry.HitPoints, growth.hitPointsPercent),
          .attack = stat(entry.Attack, growth.attackPercent),
          .defense = stat(entry.Defense, growth.defensePercent),
          .wisdom = stat(entry.Wisdom, growth.wisdomPercent),
          .agility = stat(entry.Agility, growth.agilityPercent),
          .power = stat(entry.Power, 0)};
}

// Halves go to the even neighbour under the default rounding mode: 0.125 gives 12 and 0.375 gives
// 38.
std::int32_t ChancePercent(double chance) {
  return generic::math_utils::ClampToInt(std::nearbyint(chance * 100));
}

}  // namespace orvik::model::card_stats
