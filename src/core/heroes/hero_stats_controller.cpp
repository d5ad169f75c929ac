/*
 * Turns heroes' levels and abilities into keyed modifiers on ClickerStats, and takes them away
 * again when a hero is no longer active or is shared. Refresh picks between the two for one hero.
 * Since every ability key begins with its owner's hero key, a hero's modifiers can be swept by
 * prefix. Abilities that need other heroes wait in _comboAbilities until all of those are active,
 * then move to _appliedCombos, and go back when one of them leaves. Bonuses that grow with time
 * are handed to TimedAbilitiesController instead. Reset wipes all of this and writes only the
 * element conversions, so heroes count again only after a Refresh.
 */
#include "core/heroes/hero_stats_controller.h"

#include <algorithm>
#include <cmath>

#include "config/abilities/ability_configs.h"
#include "config/abilities/hero_abilities_config.h"
#include "config/heroes/heroes_config.h"
#include "generic/debug/errors.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/stats/clicker_stats.h"

namespace orvik::core {

using config::Element;
using config::HeroAbilityType;
using config::HeroType;
using config::StatType;
using generic::Quad;
using model::ModifierType;

namespace {

// Unknown marks a type that has no stat modifier, and callers skip it, so a new ability type has
// no effect on stats until it is added here. The stat is also part of the ability's key: writing
// and removing must both go through this mapping to meet on the same key.
StatType ToStatType(HeroAbilityType type) {
  switch (type) {
    case HeroAbilityType::TotalDPSIncrease:
      return StatType::DPS;
    case HeroAbilityType::DPSToDPCConversion:
      return StatType::ClickDamage;
    case HeroAbilityType::CritChanceIncrease:
      return StatType::CritChance;
    case HeroAbilityType::CritMultiplierIncrease:
      return StatType::CritMultiplier;
    case HeroAbilityType::GoldIncrease:
      return StatType::GoldMultiplier;
    case HeroAbilityType::SoulsIncrease:
      return StatType::HeroSoulsMultiplier;
    case HeroAbilityType::SciencePointsIncrease:
      return StatType::SciencePointsMultiplier;
    case HeroAbilityType::InfluencePointsIncrease:
      return StatType::InfluencePointsMultiplier;
    case HeroAbilityType::CompetitionPointsFactorIncrease:
      return StatType::CompetitionPointsMultiplier;
    default:
      return StatType::Unknown;
  }
}

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// The part of an ability's key that does not name its owner.
std::string AbilityKeyTail(std::int32_t abilityId) {
  return std::string("_") + HeroStatsController::HeroAbilityKey + "_" + std::to_string(abilityId) + "_" +
         HeroStatsController::AbilityStatKey + "_";
}

}  // namespace

// The closing underscore keeps ids apart in prefix tests: without it, the key of hero 1 would also
// match the keys of hero 12.
std::string HeroStatsController::GetHeroKey(std::int32_t heroId) {
  return std::string(HeroKey) + "_" + std::to_string(heroId) + "_";
}

// The tail opens with an underscore, so the result starts with exactly what GetHeroKey returns.
// The sweeps in ApplyHeroStats and RemoveHeroStats depend on that.
std::string HeroStatsController::GetAbilityKey(std::int32_t heroId, std::int32_t abilityId, StatType stat) {
  return std::string(HeroKey) + "_" + std::to_string(heroId) + AbilityKeyTail(abilityId) +
         std::string(generic::EnumName(stat));
}

std::string HeroStatsController::GetPVPHeroKey(std::int32_t heroId) {
  return std::string(PVPHeroKey) + "_" + std::to_string(heroId);
}

// The stat is in the key because one element can hold two conversions, for click damage and for
// DPS, which must not overwrite each other.
std::string HeroStatsController::GetElementKey(Element element, StatType stat) {
  return std::string(ElementKey) + "_" + std::string(generic::EnumName(element)) + "_" +
         std::string(generic::EnumName(stat));
}

// A hero that is unknown or disabled in the config is passed over without touching its modifiers.
void HeroStatsController::Refresh(std::int32_t heroId) {
  auto entry = HeroesConfig->GetHeroEntry(heroId);
  if (!entry || !entry->IsEnabled) return;
  if (HeroesProfile->IsActiveAndNotShared(heroId)) {
    ApplyHeroStats(*entry);
  } else {
    RemoveHeroStats(*entry);
  }
}

// The whole batch sits between one PrepareRecalculation and one Recalculate; the overload for a
// single hero calls neither.
void HeroStatsController::Refresh(const std::vector<std::int32_t>& heroIds) {
  ClickerStats->PrepareRecalculation();
  for (std::int32_t id : heroIds) Refresh(id);
  ClickerStats->Recalculate();
}

// Sorts the abilities first, then writes the main stat and the abilities, noting each key written.
// Whatever else stands under this hero's key is left from an earlier state and is swept.
void HeroStatsController::ApplyHeroStats(const config::HeroConfigEntry& entry) {
  const std::int32_t id = entry.ID;
  const std::int32_t level = HeroesProfile->HeroLevel(id);
  const Element element = entry.BaseElement;
  std::vector<std::shared_ptr<const config::HeroAbilityEntry>> first;
  std::vector<std::shared_ptr<const config::HeroAbilityEntry>> second;
  for (const auto& [unlock, abilities] : entry.Abilities) {
    for (const auto& ability : abilities) {
      if (!ability) continue;
      const bool timed = ability->AbilityType == HeroAbilityType::SelfStatPerTime ||
                         ability->AbilityType == HeroAbilityType::TotalDPSPerTime;
      // The unlock level itself counts as reached: an ability at 25 is locked at level 24 and open
      // at 25.
      if (unlock > level || !ability->IsEnabled) {
        // A bonus that grows with time stops growing once its level is lost, and starts again
        // when the level comes back.
        if (timed) TimedAbilitiesController->RemoveHeroAbility(id, ability->ID);
        continue;
      }
      switch (ability->AbilityType) {
        // These types write no modifier of their own, so they join neither list.
        case HeroAbilityType::Undefined:
        case HeroAbilityType::SelfStatIncrease:
        case HeroAbilityType::ActiveAbility:
        case HeroAbilityType::SelfStatPerLevel:
        case HeroAbilityType::Empty:
          break;
        // Total DPS bonuses are kept apart so that they are applied before all other abilities.
        case HeroAbilityType::TotalDPSIncrease:
          first.push_back(ability);
          break;
        // Registered directly, without the check for required heroes; TotalDPSPerTime falls to the
        // default branch instead and passes that check in ApplyAbility.
        case HeroAbilityType::SelfStatPerTime:
          TimedAbilitiesController->RegisterHeroAbility(id, ability->ID);
          break;
        default:
          second.push_back(ability);
          break;
      }
    }
  }

  const std::string heroKey = GetHeroKey(id);
  const StatType mainStat = entry.Type == HeroType::ClickDamage ? StatType::ClickDamage : StatType::DPS;
  ClickerStats->SetModifier(heroKey, mainStat, ModifierType::Additive,
                            HeroesHelper->GetTotalMainStatForLevel(id, level), element);
  if (entry.Type == HeroType::ClickDamage) {
    ClickerStats->SetModifier(GetPVPHeroKey(id), StatType::PVPHealth, ModifierType::Additive,
                              HeroesHelper->GetPVPCharacterHP(level), Element::Neutral);
  }
  // Holds only the keys set in this pass. An ability that has to wait for other heroes adds none,
  // so its old modifier falls to the sweep below.
  std::set<std::string> written;
  for (const auto& ability : first) ApplyAbility(id, element, ability, &written);
  for (const auto& ability : second) ApplyAbility(id, element, ability, &written);
  // Abilities of this hero that are no longer unlocked, or whose combination lost a hero, leave.
  ClickerStats->RemoveAllModifiers([&](const std::string& key) {
    // The main stat's key is its own prefix, so it has to be excluded by name or the value set
    // above would be removed at once.
    return key != heroKey && StartsWith(key, heroKey) && !written.contains(key);
  });
  // The records must match the modifiers: a combination of this hero whose key was not written
  // again has just lost its modifier, so its record goes too.
  std::erase_if(_appliedCombos, [&](const Combo& combo) {
    return combo.owner == id &&
           !written.contains(GetAbilityKey(id, combo.ability->ID, ToStatType(combo.ability->AbilityType)));
  });
  // This hero may be the one that others were waiting for. If hero 3 owns an ability that needs 3
  // and 7, refreshing 3 alone makes it wait, and refreshing 7 applies it here. It runs after the
  // sweep because these keys are not noted in the written set.
  ApplyComboAbilities();
}

void HeroStatsController::Wait(std::int32_t owner, Element element,
                               const std::shared_ptr<const config::HeroAbilityEntry>& ability) {
  // One wait per owner and ability: a hero refreshed again and again does not pile up copies.
  for (const Combo& combo : _comboAbilities)
    if (combo.owner == owner && combo.ability->ID == ability->ID) return;
  _comboAbilities.push_back({owner, element, ability});
}

// Applies one ability or, if a required hero is absent, queues it and writes nothing. The written
// set may be null, as it is for combinations applied late, where no sweep follows.
void HeroStatsController::ApplyAbility(std::int32_t heroId, Element heroElement,
                                       const std::shared_ptr<const config::HeroAbilityEntry>& ability,
                                       std::set<std::string>* written) {
  if (!CheckRequiredHeroes(*ability)) {
    Wait(heroId, heroElement, ability);
    return;
  }
  // Types that the switch does not name keep these defaults, so a crit chance bonus is additive
  // and neutral.
  ModifierType type = ModifierType::Additive;
  Element element = Element::Neutral;
  switch (ability->AbilityType) {
    case HeroAbilityType::Undefined:
    case HeroAbilityType::ActiveAbility:
    case HeroAbilityType::Empty:
      return;
    case HeroAbilityType::TotalDPSPerTime:
      TimedAbilitiesController->RegisterHeroAbility(heroId, ability->ID);
      return;
    case HeroAbilityType::TotalDPSIncrease:
      type = ModifierType::Multiplicative;
      element = heroElement;
      break;
    case HeroAbilityType::DPSToDPCConversion:
      // Only a neutral hero may convert DPS into click damage; any other element throws and so
      // breaks off the refresh.
      if (heroElement != Element::Neutral)
        throw generic::NotImplementedError("Can't convert elemental DPS into elemental DPC!");
      type = ModifierType::ConversionDPS2DPC;
      element = heroElement;
      break;
    case HeroAbilityType::GoldIncrease:
      type = ModifierType::Multiplicative;
      break;
    default:
      break;
  }
  const StatType stat = ToStatType(ability->AbilityType);
  if (stat == StatType::Unknown) return;
  const std::string key = GetAbilityKey(heroId, ability->ID, stat);
  ClickerStats->SetModifier(key, stat, type, Quad(ability->EffectValue), element);
  if (written != nullptr) written->insert(key);
  if (ability->RequiredHeroes && !ability->RequiredHeroes->empty()) {
    // Only abilities with required heroes are recorded, and once per owner and ability, since each
    // refresh comes through here again.
    const bool known = std::any_of(_appliedCombos.begin(), _appliedCombos.end(), [&](const Combo& combo) {
      return combo.owner == heroId && combo.ability->ID == ability->ID;
    });
    if (!known) _appliedCombos.push_back({heroId, heroElement, ability});
  }
}

bool HeroStatsController::CheckRequiredHeroes(const config::HeroAbilityEntry& ability) const {
  // No list and an empty list both mean that the ability depends on nobody.
  if (!ability.RequiredHeroes || ability.RequiredHeroes->empty()) return true;
  return std::all_of(ability.RequiredHeroes->begin(), ability.RequiredHeroes->end(),
                     [this](std::int32_t id) { return HeroesProfile->IsActiveAndNotShared(id); });
}

// Ready combinations are copied out and erased from the queue before any is applied, because
// ApplyAbility can call Wait, which appends to that queue and would upset a loop running over it.
void HeroStatsController::ApplyComboAbilities() {
  std::vector<Combo> ready;
  for (const Combo& combo : _comboAbilities)
    if (CheckRequiredHeroes(*combo.ability)) ready.push_back(combo);
  std::erase_if(_comboAbilities, [this](const Combo& combo) { return CheckRequiredHeroes(*combo.ability); });
  for (const Combo& combo : ready) ApplyAbility(combo.owner, combo.element, combo.ability, nullptr);
}

// Removes what this hero gave and what others gained through it. Its own waiting abilities are
// dropped, as its next refresh queues them again, while those of other owners go back to waiting.
void HeroStatsController::RemoveHeroStats(const config::HeroConfigEntry& entry) {
  const std::int32_t id = entry.ID;
  TimedAbilitiesController->RemoveIndividualAbilitiesForHero(id);
  for (const auto& [unlock, abilities] : entry.Abilities)
    for (const auto& ability : abilities)
      if (ability && ability->AbilityType == HeroAbilityType::TotalDPSPerTime)
        TimedAbilitiesController->RemoveHeroAbility(id, ability->ID);
  std::erase_if(_comboAbilities, [id](const Combo& combo) { return combo.owner == id; });

  // Combinations that name this hero lose their modifier under whichever hero owns them, and wait
  // for it again.
  std::set<std::string> keys;
  const auto& combos = HeroAbilitiesConfig->ComboHeroes();
  if (auto found = combos.find(id); found != combos.end()) {
    for (const auto& ability : found->second) {
      if (!ability) continue;
      const StatType stat = ToStatType(ability->AbilityType);
      if (stat == StatType::Unknown) continue;
      // The config list does not say who owns the ability, so a key is built for each required
      // hero; one that was never set simply matches nothing.
      if (ability->RequiredHeroes)
        for (std::int32_t hero : *ability->RequiredHeroes)
          keys.insert(GetAbilityKey(hero, ability->ID, stat));
    }
  }
  std::vector<Combo> stillApplied;
  // The records know the real owner, even one that is not among the required heroes. If hero 3
  // owns an ability needing 3 and 7, removing 7 marks hero 3's key for removal and queues the
  // ability again under 3.
  for (const Combo& combo : _appliedCombos) {
    // The hero's own combinations need no key here, because the prefix test below covers them.
    if (combo.owner == id) continue;
    const auto& required = combo.ability->RequiredHeroes;
    if (required && std::find(required->begin(), required->end(), id) != required->end()) {
      keys.insert(GetAbilityKey(combo.owner, combo.ability->ID, ToStatType(combo.ability->AbilityType)));
      Wait(combo.owner, combo.element, combo.ability);
    } else {
      stillApplied.push_back(combo);
    }
  }
  _appliedCombos = std::move(stillApplied);
  const std::string heroKey = GetHeroKey(id);
  // The main stat goes as well this time, since the hero key matches its own prefix.
  ClickerStats->RemoveAllModifiers(
      [&](const std::string& key) { return StartsWith(key, heroKey) || keys.contains(key); });
}

void HeroStatsController::Reset() {
  ClickerStats->PrepareRecalculation();
  TimedAbilitiesController->Clear();
  // The text may stand anywhere in the key, so this is wider than the sweeps for one hero, which
  // test only the start.
  ClickerStats->RemoveAllModifiers(
      [](const std::string& key) { return key.find(HeroKey) != std::string::npos; });
  ClickerStats->RemoveAllModifiers(
      [](const std::string& key) { return key.find(ElementKey) != std::string::npos; });
  // Both lists describe modifiers that are now gone; a kept record would claim a combination that
  // no longer applies.
  _comboAbilities.clear();
  _appliedCombos.clear();
  for (const auto& element : ElementsConfig->Elements()) {
    // The neutral element is the source of these conversions and has none of its own. Another
    // element may get both, one or neither, as its two flags are independent.
    if (!element || element->Type == Element::Neutral) continue;
    if (element->ConvertsClickDamage)
      ClickerStats->SetModifier(GetElementKey(element->Type, StatType::ClickDamage), StatType::ClickDamage,
                                ModifierType::ConversionDPS2DPC, Quad(element->ConversionRatio),
                                element->Type);
    if (element->ConvertsDPS)
      ClickerStats->SetModifier(GetElementKey(element->Type, StatType::DPS), StatType::DPS,
                                ModifierType::ConversionNeutral2Element, Quad(element->ConversionRatio),
                                element->Type);
  }
  ClickerStats->Recalculate();
}

// Gives a hero's part in the additive DPS of its element as a fraction, so 0.2 means a fifth: now,
// or as it would be at a higher target level.
double HeroStatsController::CalculateDPSPercentage(std::int32_t heroId, std::int32_t currentLevel,
                                                   std::int32_t cappedTargetLevel) {
  auto entry = HeroesConfig->GetHeroEntry(heroId);
  if (!entry) return 0;
  const Quad total = ClickerStats->GetBaseAdditiveModifiersValue(HeroKey, StatType::DPS, entry->BaseElement);
  // Below level 1 the hero counts as contributing nothing, and the stored modifier is not read.
  const Quad current = currentLevel < 1 ? Quad::Zero : ClickerStats->GetModifierValue(GetHeroKey(heroId));
  // A total under 0.5 is treated as none, which also keeps the division away from zero.
  double share = total < Quad(0.5) ? 0.0 : static_cast<double>(current / total);
  if (std::isnan(share)) share = 0;
  // Without a higher level to compare, the present share is the answer.
  if (cappedTargetLevel <= currentLevel) return share;
  const Quad target = HeroesHelper->GetTotalMainStatForLevel(heroId, cappedTargetLevel);
  if (target < Quad(0.5)) return 0;
  // The total already contains the hero's present value, so that is taken out as the new one goes
  // in. With a total of 1000, a current value of 200 and a target of 500, the share rises from 0.2
  // to 500 / 1300, about 0.38.
  return static_cast<double>(target / ((total + target) - current));
}

}  // namespace orvik::core
