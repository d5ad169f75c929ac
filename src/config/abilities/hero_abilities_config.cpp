/*
 * Hero abilities are loaded in two passes over one shared set of links. Configure reads the rows
 * into the staged links, by id, by active type and by required hero. ResolveHero then runs for
 * each hero, looks up its ability ids and writes bonuses and ability lists into the hero, while
 * recording which hero grants what. It depends on the ability map that Configure filled. The
 * look-ups read the live links and return an empty value for an unknown key.
 */
#include "config/abilities/hero_abilities_config.h"

#include <cmath>
#include <stdexcept>

#include "config/definitions/table_kinds.h"
#include "generic/routines/instructions.h"

namespace orvik::config {
namespace {

// For an active ability the effect value carries the type number, so 3.0 gives CritIncrease; a
// fraction is cut off, not rounded.
AbilityType ActiveTypeOf(const HeroAbilityEntry& ability) {
  return static_cast<AbilityType>(static_cast<int32_t>(std::trunc(ability.EffectValue)));
}

}  // namespace

generic::Steps HeroAbilitiesConfig::Configure(bool wait, ConfigTables tables) {
  hero_ability_detail::Links& links = Building();
  // Resets the hero links along with the rows, as ResolveHero fills them anew.
  links = {};
  const ConfigTable* table = nullptr;
  for (const ConfigTable* candidate : tables) {
    if (candidate != nullptr && candidate->Definition().Is(tables::HeroAbilitiesConfigTable)) {
      table = candidate;
      break;
    }
  }
  if (table == nullptr) throw std::runtime_error("[AbilitiesConfig] Null HeroAbilitiesConfigTable table");
  int count = 0;
  for (const CsvRow& row : table->Rows()) {
    ++count;
    auto ability = std::make_shared<const HeroAbilityEntry>(
        HeroAbilityEntry::ParseFromTable(row, table->Header(), table->ValidHeader()));
    links.abilities[ability->ID] = ability;
    // Registers the type even if no hero grants it; ResolveHero later overwrites this with the
    // ability a hero really unlocks.
    if (ability->AbilityType == HeroAbilityType::ActiveAbility)
      links.activeAbilities[ActiveTypeOf(*ability)] = ability;
    if (ability->RequiredHeroes) {
      // An ability that needs heroes 3 and 7 is listed under both.
      for (int32_t hero : *ability->RequiredHeroes) links.heroesWithCombo[hero].push_back(ability);
    }
    // With waiting on, the pauses come after rows 300, 600 and so on; otherwise the loop runs
    // straight through.
    if (wait && count % RowsPerFrame == 0) co_yield generic::NextFrame();
  }
}

void HeroAbilitiesConfig::ResolveHero(HeroConfigEntry* hero) {
  if (hero == nullptr || hero->AbilityIds.size() == 0) return;
  // The links are made while the pass resolves, on the data it has just put in force.
  hero_ability_detail::Links& links = Resolving();
  for (const auto& [level, ids] : hero->AbilityIds) {
    std::vector<std::shared_ptr<const HeroAbilityEntry>> list;
    for (int32_t id : ids) {
      auto found = links.abilities.find(id);
      // Unknown and disabled ids leave no trace, neither in the hero's list nor in the links.
      if (found == links.abilities.end() || !found->second->IsEnabled) continue;
      const std::shared_ptr<const HeroAbilityEntry>& ability = found->second;
      switch (ability->AbilityType) {
        case HeroAbilityType::SelfStatIncrease:
          // Assigned, not added: of two such abilities at one level, the later id wins.
          hero->SelfStatsBonuses[level] = ability->EffectValue;
          break;
        case HeroAbilityType::ActiveAbility: {
          const AbilityType type = ActiveTypeOf(*ability);
          // Both directions are written together. If two heroes grant the same type, FindHero
          // returns the one resolved last.
          links.actives2heroes[type] = {hero->ID, level};
          links.heroes2actives[hero->ID] = type;
          links.activeAbilities[type] = ability;
          break;
        }
        case HeroAbilityType::SelfStatPerLevel:
          hero->SelfStatsLevelledBonuses[level] = ability->EffectValue;
          break;
        case HeroAbilityType::DailyBonus:
          links.dailyAbilities[ability->ID] = hero->ID;
          break;
        case HeroAbilityType::PerfectMiner:
          links.perfectMiners.insert(hero->ID);
          break;
        default:
          break;
      }
      // Reached by each enabled ability, including the types that the switch leaves alone.
      list.push_back(ability);
    }
    // Appends to what the level already holds, and creates the level even when no id survived the
    // checks.
    auto& slot = hero->Abilities[level];
    slot.insert(slot.end(), list.begin(), list.end());
  }
  // Placed after the loop, so this ability follows any that the ids gave to level 0.
  if (hero->IsNotForWar) {
    auto found = links.abilities.find(NotForWar);
    if (found != links.abilities.end()) hero->Abilities[0].push_back(found->second);
  }
}

std::shared_ptr<const HeroAbilityEntry> HeroAbilitiesConfig::operator[](int32_t abilityId) const {
  auto found = Live().abilities.find(abilityId);
  return found == Live().abilities.end() ? nullptr : found->second;
}

std::shared_ptr<const HeroAbilityEntry> HeroAbilitiesConfig::operator[](AbilityType type) const {
  auto found = Live().activeAbilities.find(type);
  return found == Live().activeAbilities.end() ? nullptr : found->second;
}

std::pair<int32_t, int32_t> HeroAbilitiesConfig::FindHero(AbilityType activeAbility) const {
  auto found = Live().actives2heroes.find(activeAbility);
  return found == Live().actives2heroes.end() ? std::pair<int32_t, int32_t>(0, 0) : found->second;
}

int32_t HeroAbilitiesConfig::FindDailyHero(int32_t abilityId) const {
  auto found = Live().dailyAbilities.find(abilityId);
  return found == Live().dailyAbilities.end() ? 0 : found->second;
}

AbilityType HeroAbilitiesConfig::GetActiveAbility(int32_t heroId) const {
  auto found = Live().heroes2actives.find(heroId);
  return found == Live().heroes2actives.end() ? AbilityType::Undefined : found->second;
}

}  // namespace orvik::config
