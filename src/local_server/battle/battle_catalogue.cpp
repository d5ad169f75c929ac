/*
 * Turns the battler configs into the lookup tables a battle reads: ability rules parsed from text
 * cells, and card kinds with their abilities sorted by trigger. FromConfigs drives it, adding the
 * rules a hero names before the hero itself, because a kind keeps plain pointers to rules the
 * catalogue owns and drops ids it cannot find. Each kind is prepared in two forms, an ordinary one
 * and a boss one that also has the siege abilities. Runes and raw ability entries are not loaded
 * up front but asked of the battler config on demand, so that config must outlive the catalogue.
 */
#include "local_server/battle/battle_catalogue.h"

#include <string>

#include "battle_engine/parsers.h"
#include "battle_engine/stats.h"
#include "config/battler/battler_bonuses_config.h"
#include "config/battler/battler_config.h"
#include "generic/text/parsing.h"
#include "model/formulas/card_stats.h"

namespace orvik::local_server::battle {

using battle_engine::AbilityType;
using battle_engine::CardStatusMask;
using battle_engine::StatType;

namespace {

// An empty or unreadable cell counts as 0, so callers that must tell the two apart look at the
// cell itself, as the Defence case does.
std::int64_t Number(const std::string& cell) { return generic::try_parse::ToLong(cell).value_or(0); }

// Joins all the stats a cell names into one flag value. Unknown names are skipped, and the
// fallback is used only when no name was recognised.
StatType StatsOf(const std::string& cell, StatType fallback) {
  StatType stats = StatType::None;
  for (std::string_view name : battle_engine::SplitParts(cell, battle_engine::kListSeparators)) {
    StatType one = StatType::None;
    if (battle_engine::StatTypes::TryParse(name, one)) stats = battle_engine::FlagsOr(stats, one);
  }
  return stats == StatType::None ? fallback : stats;
}

CardStatusMask StatusOf(const config::BattlerHeroRaceEntry* traits) {
  if (traits == nullptr) return CardStatusMask::None;
  using M = CardStatusMask;
  const std::pair<bool, M> flags[] = {{traits->IsDefender, M::Defender},
                                      {traits->IsStrong, M::Strong},
                                      {traits->IsInconspicuous, M::Inconspicuous},
                                      {traits->IsGuildBreaker, M::GuildBreaker},
                                      {traits->IsRage, M::Rage},
                                      {traits->IsBuffImmune, M::BuffImmune},
                                      {traits->IsDebufImmune, M::DebuffImmune},
                                      {traits->IsDevourImmune, M::DevourImmune},
                                      {traits->IsDecayImmune, M::DecayImmune},
                                      {traits->IsBurnImmune, M::BurnImmune},
                                      {traits->IsShapeshiftImmune, M::ShapeshiftImmune},
                                      {traits->IsCorruptionImmune, M::CorruptionImmune},
                                      {traits->IsLazy, M::Lazy},
                                      {traits->IsHasty, M::Hasty}};
  M mask = M::None;
  for (const auto& [set, flag] : flags)
    if (set) mask = battle_engine::FlagsOr(mask, flag);
  return mask;
}

// Ids the enum has no name for are dropped, so a cast never yields an unnamed value. If nothing is
// left the fallback goes in, so the set is not empty.
template <typename Set, typename Value>
Set SetOf(const std::vector<std::int32_t>& ids, Value fallback) {
  std::vector<Value> values;
  for (std::int32_t id : ids)
    if (!generic::EnumTableOf<Value>().NameOf(id).empty()) values.push_back(static_cast<Value>(id));
  return values.empty() ? Set(fallback) : Set(values);
}

}  // namespace

// The meaning of the parameter cells depends on the type. All three are first read as numbers,
// then the switch corrects the types whose cells hold names or need a default.
AbilityRule AbilityRule::From(const config::BattlerHeroAbilEntry& entry) {
  AbilityRule rule;
  rule.id = entry.Id;
  rule.type = entry.EffectType;
  rule.trigger = entry.Trigger;
  rule.chance = model::card_stats::ChancePercent(entry.Chance);
  rule.amount = Number(entry.Param1);
  rule.second = Number(entry.Param2);
  rule.third = Number(entry.Param3);
  switch (entry.EffectType) {
    case AbilityType::AddPassive: {
      CardStatusMask status = CardStatusMask::None;
      if (battle_engine::CardStatusMasks::TryParse(entry.Param1, status)) rule.status = status;
      // The first cell names a status here, so no amount is kept. A name that cannot be parsed
      // leaves the rule's status untouched, and Battle::AddPassive does not act on a rule whose
      // status is None.
      rule.amount = 0;
      break;
    }
    case AbilityType::BuffStats:
    case AbilityType::DebuffEnemy:
      // The first cell stays the percent and the second lists the stats it applies to, attack if
      // it names none.
      rule.stats = StatsOf(entry.Param2, StatType::ATK);
      break;
    case AbilityType::BuffSelfStats:
      rule.stats = StatsOf(entry.Param2, StatType::ATK);
      break;
    case AbilityType::Summon:
      // The second parameter is the size of the summoned stack, which must hold at least one card.
      if (rule.second < 1) rule.second = 1;
      break;
    case AbilityType::Defence:
      // Only an empty cell takes the default; a written 0 stays 0.
      if (entry.Param1.empty()) rule.amount = 50;
      break;
    default:
      break;
  }
  return rule;
}

// These are the types Battle::Perform has a handler for, plus Defence, which acts inside a hit and
// not through Perform. Keep the two lists in step.
bool AbilityRule::Fought(AbilityType type) {
  switch (type) {
    case AbilityType::AtkBonus:
    case AbilityType::AtkAllBonus:
    case AbilityType::AtkBonusBomb:
    case AbilityType::AtkvampBonus:
    case AbilityType::AtkeffectBonus:
    case AbilityType::Burn:
    case AbilityType::DebuffSilence:
    case AbilityType::AddPassive:
    case AbilityType::BreakGuildpoints:
    case AbilityType::BuffStats:
    case AbilityType::BuffSelfStats:
    case AbilityType::DebuffEnemy:
    case AbilityType::HealAll:
    case AbilityType::Revive:
    case AbilityType::Rise:
    case AbilityType::Summon:
    case AbilityType::Morph:
    case AbilityType::Sacrifice:
    case AbilityType::Defence:
      return true;
    default:
      return false;
  }
}

void BattleCatalogue::AddAbility(const config::BattlerHeroAbilEntry& entry) {
  // Each rule sits in its own allocation, so its address stays good as the table grows. Adding an
  // id a second time frees the earlier rule, to which kinds already built may point; add each id
  // once, before the cards that use it.
  _abilities[entry.Id] = std::make_unique<AbilityRule>(AbilityRule::From(entry));
}

// Expects the abilities the card names to be in the catalogue already. Traits are looked up by the
// card's whole list of class or race ids, and the flags of both are joined.
void BattleCatalogue::AddCard(std::shared_ptr<const config::BattlerHeroEntry> entry) {
  CardKind kind{.entry = entry,
                .klass = SetOf<battle_engine::MKlass>(entry->Class, battle_engine::Klass::Warrior),
                .race = SetOf<battle_engine::MRace>(entry->Race, battle_engine::Race::Human)};
  auto klass = _classes.Get(std::span<const std::int32_t>(entry->Class));
  auto race = _races.Get(std::span<const std::int32_t>(entry->Race));
  kind.status = battle_engine::FlagsOr(StatusOf(klass.get()), StatusOf(race.get()));
  if (klass) {
    // The order decides: a class that lists both wisdom and agility gets wisdom. Without class
    // traits, or with none of the three stats, the main stat keeps its default.
    for (StatType stat : {StatType::ATK, StatType::WIS, StatType::AGI}) {
      if (klass->Stat.contains(stat)) {
        kind.mainStat = stat;
        break;
      }
    }
  }
  auto add = [this](const std::vector<std::int32_t>& ids, std::vector<const AbilityRule*>& into) {
    // An id without a rule is left out of the lists the battle fights with, yet it still appears
    // in the card's config below, which is built from the raw ids.
    for (std::int32_t id : ids)
      if (const AbilityRule* rule = Ability(id)) into.push_back(rule);
  };
  add(entry->Abilities, kind.abilities);
  add(entry->BattlerAbilities, kind.abilities);
  add(entry->SiegeAbilities, kind.siegeAbilities);
  for (const AbilityRule* rule : kind.abilities) {
    const auto trigger = static_cast<std::size_t>(battle_engine::ToUnderlying(rule->trigger));
    // A trigger beyond the table has no list to go in. The rule then stays in the kind's full list
    // but is not found by trigger.
    if (trigger >= kind.byTrigger.size()) continue;
    kind.byTrigger[trigger].push_back(rule);
    kind.bossByTrigger[trigger].push_back(rule);
  }
  // Runs after the loop above, so in the boss's lists the siege abilities come behind the ordinary
  // ones of the same trigger.
  for (const AbilityRule* rule : kind.siegeAbilities) {
    const auto trigger = static_cast<std::size_t>(battle_engine::ToUnderlying(rule->trigger));
    if (trigger < kind.bossByTrigger.size()) kind.bossByTrigger[trigger].push_back(rule);
  }
  generic::Json dict = generic::Json::MakeObject();
  dict.Set("config_id", entry->ID);
  dict.Set("card_type", battle_engine::ToUnderlying(entry->Type));
  dict.Set("class", kind.klass.Serialize());
  dict.Set("race", kind.race.Serialize());
  dict.Set("bs_stat", battle_engine::ToUnderlying(kind.status));
  generic::Json::Array abilities;
  for (const auto* ids : {&entry->Abilities, &entry->BattlerAbilities})
    for (std::int32_t id : *ids) abilities.emplace_back(id);
  // Copied, not moved, because the same array is extended for the boss. The ordinary config must
  // be built before that: with abilities 1 and 2 and siege ability 3, it lists 1 and 2 while the
  // boss config lists 1, 2 and 3.
  if (!abilities.empty()) dict.Set("abils", generic::Json(abilities));
  kind.config = battle_engine::CardConfig::FromDict(dict);
  for (std::int32_t id : entry->SiegeAbilities) abilities.emplace_back(id);
  if (!abilities.empty()) dict.Set("abils", generic::Json(std::move(abilities)));
  kind.bossConfig = battle_engine::CardConfig::FromDict(dict);
  _cards.insert_or_assign(entry->ID, std::move(kind));
}

// Null for an unknown id, which Rise, Morph and Summon use to refuse a kind that is not in the
// catalogue.
const CardKind* BattleCatalogue::Card(std::int32_t id) const {
  auto found = _cards.find(id);
  return found == _cards.end() ? nullptr : &found->second;
}

const AbilityRule* BattleCatalogue::Ability(std::int32_t id) const {
  auto found = _abilities.find(id);
  return found == _abilities.end() ? nullptr : found->second.get();
}

std::shared_ptr<const config::BattlerHeroAbilEntry> BattleCatalogue::AbilityEntry(std::int32_t id) const {
  return _battler == nullptr ? nullptr : _battler->GetAbilityEntry(id);
}

// Runes held by the catalogue itself take precedence over the config. A grant from the config is
// put together on each call, common abilities before battler ones, with the siege abilities kept
// apart. No value means that neither source knows the rune.
std::optional<RuneGrant> BattleCatalogue::Rune(std::int32_t lootId) const {
  if (auto found = _runes.find(lootId); found != _runes.end()) return found->second;
  if (_battler == nullptr) return std::nullopt;
  const auto rune = _battler->GetRuneEntryByLoot(lootId);
  if (!rune) return std::nullopt;
  RuneGrant grant{.abilities = rune->CommonAbilities, .siegeAbilities = rune->BossSiegeAbilities};
  grant.abilities.insert(grant.abilities.end(), rune->BattlerAbilities.begin(), rune->BattlerAbilities.end());
  return grant;
}

std::unique_ptr<BattleCatalogue> BattleCatalogue::FromConfigs(const config::IBattlerConfig& battler,
                                                              const config::IBattlerUIConfig& traits,
                                                              const config::IBattlerBonusesConfig* bonuses,
                                                              model::card_stats::GrowthTables growth) {
  auto catalogue = std::make_unique<BattleCatalogue>();
  catalogue->_growth = growth;
  // Kept as a plain pointer for later rune and ability lookups; the catalogue does not own it.
  catalogue->_battler = &battler;
  catalogue->_allowSameRunes = battler.AllowSameRunes();
  catalogue->_classes = traits.ClassesConfig();
  catalogue->_races = traits.RacesConfig();
  catalogue->_rarities = traits.RarityConfig();
  catalogue->_stars = traits.StarsConfig();
  for (const auto& entry : battler.GetAllHeroes()) {
    // A disabled hero gets no kind, so it cannot be summoned or morphed into either, and abilities
    // that only it names are not loaded.
    if (!entry->IsEnabled) continue;
    for (const auto* ids : {&entry->Abilities, &entry->BattlerAbilities, &entry->SiegeAbilities}) {
      for (std::int32_t id : *ids) {
        // Heroes share abilities. Skipping a known id saves parsing it again and, above all, keeps
        // the pointers held by heroes added earlier valid.
        if (catalogue->Ability(id) != nullptr) continue;
        if (auto ability = battler.GetAbilityEntry(id)) catalogue->AddAbility(*ability);
      }
    }
    catalogue->AddCard(entry);
  }
  // The bonuses are optional; without them the catalogue simply has no ladders from here.
  if (bonuses != nullptr) {
    for (std::int32_t group : bonuses->BonusGroups()) {
      BonusLadder ladder{.group = group};
      if (const std::vector<std::int32_t>* ids = bonuses->GetBonusGroup(group)) {
        // Keeps the order of the group's ids and passes over ids with no bonus. A group left with
        // nothing is not added, so each ladder from here has at least one step.
        for (std::int32_t id : *ids)
          if (auto bonus = bonuses->GetBonus(id)) ladder.bonuses.push_back(std::move(bonus));
      }
      if (!ladder.bonuses.empty()) catalogue->AddLadder(std::move(ladder));
    }
  }
  return catalogue;
}

}  // namespace orvik::local_server::battle
