/*
 * Estimates the damage a player deals and derives the opponent's health from it. The stats are
 * first recalculated without temporary bonuses; the player's past use of abilities then raises the
 * estimate through AbilityFactor, and crit boosts decide whether the critical chance is capped.
 * Battles won scale the result last.
 */
#include "core/pvp/versus_helper.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "config/abilities/ability_entries.h"
#include "config/pvp/pvp_config.h"
#include "core/clicker/clicker_stats.h"
#include "model/clans/science_controller.h"
#include "model/formulas/random_generator.h"
#include "model/profiles/player_profiles.h"

namespace orvik::core {

namespace {

using config::AbilityType;

// Bonuses that a fight must not measure: those of abilities running now and of idle artifacts.
bool Excluded(std::string_view id) {
  static constexpr std::string_view kAbilities[] = {"CLICK_DAMAGE_INCREASE_ABILITY_MODIFIER",
                                                    "DPS_INCREASE_ABILITY_MODIFIER",
                                                    "CRIT_CHANCE_INCREASE_ABILITY_MODIFIER"};
  for (std::string_view ability : kAbilities) {
    if (id == ability) return true;
  }
  return id.starts_with("artifact_") && id.ends_with("DPSBonusWhileIdleEffect");
}

struct AbilityWeight {
  AbilityType type;
  double k;
  double c;
  double top;
};

// Each ability's factor runs from 1 to its top, so the product of the four lies between 1 and 36.
// Crit boosts are not listed because their count drives the draw for the critical cap instead.
constexpr AbilityWeight kAbilityWeights[] = {
    {AbilityType::AutoClicks, 0.21, 2.17, 3},
    {AbilityType::DPSIncrease, 0.19, 1.2, 2},
    {AbilityType::ClickDamageIncrease, 0.21, 2.17, 3},
    {AbilityType::DoubleEffect, 0.19, 1.2, 2},
};

// Uses of crit boosts up to which the taps' critical chance stays uncapped.
constexpr std::int32_t kUncappedCritBoosts = 11;

std::int32_t Activations(const model::StatisticsProfile& profile, AbilityType type) {
  if (profile.AbilitiesActivationCount == nullptr) return 0;
  const auto found = profile.AbilitiesActivationCount->find(type);
  return found != profile.AbilitiesActivationCount->end() ? found->second : 0;
}

}  // namespace

float VersusHelper::Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0F, 1.0F); }

double VersusHelper::AbilityFactor(double count, double k, double c, double top) {
  // Unused abilities are neutral, and zero never reaches the logarithm.
  if (count < 1) return 1;
  // For k 0.21, c 2.17 and top 3, one use gives 1.085 and ten give about 2.46; a hundred would
  // give 3.12 and are held at 3.
  return std::clamp(std::log(count) * k - c / (count + 1) + c, 1.0, top);
}

VersusHelper::CleanStats VersusHelper::GetStatsForVersusCalculation() const {
  model::ModifierMap kept;
  for (const auto& [id, modifier] : Stats->Stats().Modifiers()) {
    if (!Excluded(id)) kept.Set(std::string(id), std::shared_ptr<const model::StatsModifier>(modifier));
  }
  CleanStats stats;
  stats.DPS = ClickerStats::RecalcNeutralModifiers(config::StatType::DPS, kept);
  stats.ClickDamage = ClickerStats::RecalcNeutralModifiers(config::StatType::ClickDamage, kept);
  stats.CritChance = ClickerStats::RecalcNeutralModifiers(config::StatType::CritChance, kept);
  // These two come from the live stats, so the exclusions above touch only the three values
  // recalculated from the kept modifiers.
  stats.CritMultiplier = Stats->GetStatValue(config::StatType::CritMultiplier, config::Element::Neutral);
  stats.PVPMultiplier = Stats->GetStatValue(config::StatType::PVPMultiplier, config::Element::Neutral);
  return stats;
}

generic::Quad VersusHelper::GetVersusObstacleHPByDamage(float& critChanceCap) {
  using generic::Quad;
  const CleanStats s = GetStatsForVersusCalculation();
  // The stronger source counts: a click damage of 100 beside a DPS of 1000 gives 200.
  const Quad x = std::max(s.ClickDamage, s.DPS * Quad(0.2));

  double abilities = 1;
  for (const AbilityWeight& weight : kAbilityWeights) {
    abilities *= AbilityFactor(Activations(*StatisticsProfile, weight.type), weight.k, weight.c, weight.top);
  }

  const std::int32_t critBoosts = Activations(*StatisticsProfile, AbilityType::CritIncrease);
  const std::int32_t draw = critBoosts > 0 ? RandomGenerator->Range(0, critBoosts) : 0;
  // Up to 11 boosts the draw is at most 10 and the cap stays at 1. With 22 boosts, half of the
  // draws bring in the configured cap. The caller receives the cap chosen here along with the
  // health.
  critChanceCap = draw < kUncappedCritBoosts ? 1.0F : PVPConfig->ModifiedCritChance();

  const double p = std::min(static_cast<double>(s.CritChance), static_cast<double>(critChanceCap));
  const Quad expected = s.PVPMultiplier * Quad(abilities) * x * Quad(1 - p) + s.CritMultiplier * x * Quad(p);

  const float battlesToWin = PVPConfig->HPByDamageFactorBattlesToWin();
  // With 5 battles won of 20 the progress is 0.25, so a factor range of 1 to 3 gives 1.5. Lerp
  // holds the factor at its maximum beyond 20 wins, and a target of 0 or less goes straight to
  // that maximum instead of dividing by it.
  const float progress =
      battlesToWin > 0 ? static_cast<float>(InfluenceController->BattlesWon()) / battlesToWin : 1.0F;
  const float factor = Lerp(PVPConfig->HPByDamageFactorMin(), PVPConfig->HPByDamageFactorMax(), progress);
  return expected * Quad(static_cast<double>(factor)) * Quad(30);
}

}  // namespace orvik::core
