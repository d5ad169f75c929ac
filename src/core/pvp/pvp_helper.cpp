/*
 * Makes the choices around a PvP run: the opponent's strength, the times of its abilities, the tip
 * and the hero to be killed. GetPVPObstacle builds the opponent by taking hit points from one of
 * two sources, scaling them and adding armour and dodge drawn from a table. GetAbilityProcs,
 * GetPVPTipType and SelectKilledHero can each be called on their own. These choices draw from
 * RandomGenerator, so a repeated call may give a different result.
 */
#include "core/pvp/pvp_helper.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/pvp/pvp_config.h"
#include "model/clans/science_controller.h"
#include "model/events/abilities_events.h"
#include "model/events/clicker_event_args.h"
#include "model/events/pvp_events.h"
#include "model/formulas/core_math.h"
#include "model/formulas/random_generator.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/stats/clicker_stats.h"
#include "model/time/date_time_provider.h"

namespace orvik::core {

namespace {

using model::PVPAbilityProcType;
using model::PVPTipType;

// From a level on, an opponent's armour and dodge (in percent) lie between these bounds.
struct ArmorDodgeRow {
  int threshold;
  int armorLow;
  int armorHigh;
  int dodgeLow;
  int dodgeHigh;
};

// The rows must rise by threshold, since the lookup takes the row whose threshold is reached while
// the next one's is not. The bounds are multiples of 5, because the draw divides them by 5 and
// multiplies the result back.
constexpr ArmorDodgeRow kArmorDodge[] = {
    {50, 0, 5, 0, 0},      {80, 0, 10, 0, 5},     {100, 5, 10, 0, 10},   {120, 0, 15, 5, 10},
    {130, 5, 15, 0, 15},   {140, 10, 15, 5, 15},  {150, 5, 20, 10, 15},  {160, 10, 20, 5, 20},
    {165, 15, 20, 10, 20}, {170, 15, 25, 15, 25}, {175, 20, 25, 15, 25}, {180, 25, 25, 20, 25},
    {185, 25, 25, 25, 25},
};

// Below this level a draw decides whether the opponent has armour and dodge at all.
constexpr int kAlwaysArmoredLevel = 100;
// Fights after which no tip is given.
constexpr std::int32_t kTipBattles = 49;

}  // namespace

void PVPHelper::Please(bool subscribe) {
  PVPNotifier->Please<model::PVPEvents::PVPInitialized>(subscribe, this, &PVPHelper::OnPVPInitialized);
  AbilitiesNotifier->Please<model::AbilitiesEvents::AbilityActivated>(subscribe, this,
                                                                      &PVPHelper::OnAbilityActivated);
}

std::shared_ptr<model::PVPObstacle> PVPHelper::GetPVPObstacle(const model::PVPOpponentData& entry,
                                                              bool isInArena, double hpMultiplier) {
  // An entry with a level below 1 takes the player's highest reached level for its hit points.
  // Armour and dodge follow the player's level in either case.
  const int level = entry.Level < 1 ? ProgressProfile->MaxReachedLevel() : entry.Level;
  model::HPSource source = model::HPSource::Undefined;
  float cap = 0;
  model::ObstacleHpData hp;
  hp.Hp = GetPVPObstacleHP(level, source, cap, isInArena) * generic::Quad(hpMultiplier);
  const auto [armor, dodge] = GetPVPObstacleArmorDodgeValues();
  return std::make_shared<model::PVPObstacle>(entry.Name, entry.Flag, hp, source, armor, dodge,
                                              static_cast<double>(cap), PVPConfig->ObstacleModelID());
}

generic::Quad PVPHelper::GetPVPObstacleHP(int maxReachedLevel, model::HPSource& hpSource,
                                          float& critChanceCap, bool isInArena) {
  // The weights set the odds between the two sources: 3 and 1 send draws below 0.75 to hit points
  // by level and the rest to hit points by damage. The arena has its own pair.
  const float a =
      static_cast<float>(isInArena ? PVPConfig->ArenaHPByLevelWeight() : PVPConfig->HPByLevelWeight());
  const float b =
      static_cast<float>(isInArena ? PVPConfig->ArenaHPByDamageWeight() : PVPConfig->HPByDamageWeight());
  // Both weights 0 give no number, and the comparison falls to hit points from damage.
  if (RandomGenerator->NextFloat() < a / (a + b)) {
    hpSource = model::HPSource::Level;
    critChanceCap = 0;
    return GetPVPObstacleHPByLevel(maxReachedLevel);
  }
  hpSource = model::HPSource::Damage;
  return GetPVPObstacleHPByDamage(critChanceCap);
}

generic::Quad PVPHelper::GetPVPObstacleHPByLevel(int maxLevel) {
  // The last factor spreads the result by up to a fifth either way, so 1000 lands between 800 and
  // 1200. Levels below 1 are raised to 1 before the formula sees them.
  return generic::Quad(static_cast<double>(PVPConfig->HPByLevelFactor())) *
         model::core_math::Level2ObstacleHP(std::max(maxLevel, 1)) * model::core_math::BossHPMult *
         generic::Quad(static_cast<double>(RandomGenerator->Range(0.8F, 1.2F)));
}

generic::Quad PVPHelper::GetPVPObstacleHPByDamage(float& critChanceCap) {
  return VersusHelper->GetVersusObstacleHPByDamage(critChanceCap) *
         generic::Quad(static_cast<double>(RandomGenerator->Range(0.8F, 1.2F)));
}

std::pair<std::int32_t, double> PVPHelper::GetPVPObstacleArmorDodgeValues() {
  const int level = ProgressProfile->MaxReachedLevel();
  constexpr const ArmorDodgeRow& first = kArmorDodge[0];
  constexpr const ArmorDodgeRow& last = kArmorDodge[std::size(kArmorDodge) - 1];
  if (level < first.threshold) return {0, 0.0};
  if (level < kAlwaysArmoredLevel && RandomGenerator->Range(0, 101) < level) return {0, 0.0};
  // Above the last threshold, 185, the values are fixed at 25 armour and 0.25 dodge, without a
  // draw.
  if (level > last.threshold)
    return {last.armorLow, static_cast<double>(static_cast<float>(last.dodgeLow) / 100.0F)};
  const ArmorDodgeRow* row = nullptr;
  for (std::size_t i = 0; i < std::size(kArmorDodge); ++i) {
    const bool lastRow = i + 1 == std::size(kArmorDodge);
    if (level >= kArmorDodge[i].threshold && (lastRow || level < kArmorDodge[i + 1].threshold)) {
      row = &kArmorDodge[i];
      break;
    }
  }
  // Not reached while the thresholds rise; it catches a table edited out of order.
  if (row == nullptr) {
    throw std::logic_error("Can't determine dodge/armor values for maxLevel '" + std::to_string(level) + "'");
  }
  // Draws in steps of 5. The upper end of the integer Range is exclusive, hence the + 1: the row
  // for 130 calls Range(1, 4), which gives an armour of 5, 10 or 15. Armour stays in percent,
  // whereas dodge is returned as a fraction, 15 as 0.15.
  const int armor = 5 * RandomGenerator->Range(row->armorLow / 5, row->armorHigh / 5 + 1);
  const int dodge = 5 * RandomGenerator->Range(row->dodgeLow / 5, row->dodgeHigh / 5 + 1);
  return {armor, static_cast<double>(static_cast<float>(dodge) / 100.0F)};
}

std::multimap<double, PVPAbilityProcType> PVPHelper::GetAbilityProcs(double abilitiesChance) {
  std::vector<PVPAbilityProcType> abilities = {PVPAbilityProcType::Regen, PVPAbilityProcType::Armor,
                                               PVPAbilityProcType::Dodge};
  const auto count = static_cast<std::int32_t>(abilities.size());
  // Mixes the types because the plan hands them out by position: unmixed, a plan with a single
  // time would always hold Regen.
  for (std::int32_t i = 0; i < count; ++i) {
    std::swap(abilities[static_cast<std::size_t>(i)],
              abilities[static_cast<std::size_t>(RandomGenerator->Range(0, count))]);
  }
  std::vector<double> times;
  for (std::int32_t i = 0; i < count; ++i) {
    times.push_back(static_cast<double>(RandomGenerator->Range(0.0F, PVPConfig->Timer())));
  }
  std::vector<double> kept;
  for (double time : times) {
    // Each time has a draw of its own, so the chance applies to each ability and not to the plan
    // as a whole.
    if (!(static_cast<double>(RandomGenerator->NextFloat()) > abilitiesChance)) kept.push_back(time);
  }
  std::stable_sort(kept.begin(), kept.end());
  // Abilities never overlap: a time too close behind the one before it goes, until none is.
  const double duration = PVPConfig->PVPAbilityDuration();
  for (bool removed = true; removed;) {
    removed = false;
    // Walks from the back, so an erased time does not shift those still to be compared. With a
    // duration of 5, the times 10, 13 and 16 lose first 16 and then 13, which leaves only 10.
    for (std::size_t i = kept.size(); i-- > 1;) {
      if (i < kept.size() && kept[i] - kept[i - 1] < duration) {
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
      }
    }
  }
  std::multimap<double, PVPAbilityProcType> plan;
  // There are never more times than types, since both start at three and times are only removed,
  // so the index stays in range and no type appears twice.
  for (std::size_t i = 0; i < kept.size(); ++i) plan.emplace(kept[i], abilities[i]);
  return plan;
}

model::PVPTipType PVPHelper::GetPVPTipType(bool isOnline) {
  if (InfluenceController->BattlesFought() > kTipBattles) return PVPTipType::Undefined;
  std::vector<PVPTipType> candidates;
  if (UserProfile->VipAccountLevel() < 1) candidates.push_back(PVPTipType::BuyVip);
  if (isOnline) {
    candidates.insert(candidates.end(), {PVPTipType::UpgradeSkills, PVPTipType::UpgradeCrits,
                                         PVPTipType::BuyDamageAndCritArtifacts});
    if (Stats->CountModifiersOfType(model::ModifierType::ConversionDPS2DPC) <= 2)
      candidates.push_back(PVPTipType::BuyHeroes);
    if (_abilitiesActivated == 0) candidates.push_back(PVPTipType::ActivateAbilities);
  } else {
    candidates.insert(candidates.end(), {PVPTipType::UpgradePVPSkills, PVPTipType::BuyAntiCritArtifact});
  }
  // The list is never empty here, because both branches add at least two tips without a condition,
  // so the index is valid.
  return candidates[static_cast<std::size_t>(
      RandomGenerator->Range(0, static_cast<std::int32_t>(candidates.size())))];
}

// Returns 0 for a hero without a revive time. A revive time already past gives a negative number
// of seconds, so callers must not take the result as a length without a check.
double PVPHelper::GetDisabledHeroTimer(std::int32_t heroId) const {
  const auto revive = HeroesProfile->GetHeroReviveTime(heroId);
  if (!revive) return 0;
  return (*revive - DateTimeProvider->OnlineSyncTime()).TotalSeconds();
}

std::int32_t PVPHelper::SelectKilledHero() {
  std::vector<std::int32_t> candidates;
  for (const auto& hero : HeroesConfig->GetAllHeroes()) {
    // The choice runs over the configured heroes, not the player's own, and the cost must be
    // strictly above 2. If none qualifies, the result is 0.
    if (hero->EnemyPvp && hero->Type == config::HeroType::DPS && generic::Quad(2) < hero->Cost)
      candidates.push_back(hero->ID);
  }
  if (candidates.empty()) return 0;
  return candidates[static_cast<std::size_t>(
      RandomGenerator->Range(0, static_cast<std::int32_t>(candidates.size())))];
}

}  // namespace orvik::core
