/*
 * Loads the bonus table into ladders, one for each group, and measures how far a set of cards
 * climbs one of them. Configure fills the data through Building(), and the lookups read it through
 * Live(). CheckPossibleGroup walks a ladder from its lowest id and asks CheckCondition about each
 * tier, which turns the cards into classes, races or ids as the condition requires. The walk
 * relies on Configure having sorted every ladder.
 */
#include "config/battler/battler_bonuses_config.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "config/definitions/table_kinds.h"

namespace orvik::config {

using battle_engine::BonusCondition;
using battle_engine::Checker;

generic::Steps BattlerBonusesConfig::Configure(bool, ConfigTables tables) {
  const ConfigTable* table = nullptr;
  // The search goes on after a match so that a second bonus table is noticed rather than ignored.
  for (const ConfigTable* candidate : tables) {
    if (candidate == nullptr || !candidate->Definition().Is(tables::BattlerBonusesConfigTable)) continue;
    if (table != nullptr) throw std::runtime_error("More than one BattlerBonusesConfigTable");
    table = candidate;
  }
  if (table == nullptr) throw std::runtime_error("Can't find BattlerBonusesConfigTable");

  battler_bonuses_detail::Data& data = Building();
  for (const CsvRow& row : table->Rows()) {
    // Every row is converted, so a disabled row's condition must parse too.
    auto entry = BattlerBonusEntry::ParseFromTable(row, table->Header(), table->ValidHeader());
    // Dropped before the key check, so a disabled row may repeat the id of an enabled one.
    if (!entry->IsEnabled) continue;
    // Id and group are copied out first because the entry is moved into the map below.
    const int32_t id = entry->ID;
    const int32_t group = entry->Group;
    if (!data.bonuses.emplace(id, std::move(entry)).second) {
      throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                  std::to_string(id));
    }
    data.fileOrder.push_back(id);
    // The group's first enabled row creates its ladder and fixes the group's place in groupOrder:
    // rows of groups 2, 1, 2 give the order 2, 1.
    auto [ladder, added] = data.bonusGroups.try_emplace(group);
    if (added) data.groupOrder.push_back(group);
    ladder->second.push_back(id);
  }
  // Rows may come in any order, but CheckPossibleGroup needs each ladder to ascend: 12, 10, 11
  // becomes 10, 11, 12.
  for (auto& [group, ids] : data.bonusGroups) std::ranges::sort(ids);
  co_return;
}

std::shared_ptr<const BattlerBonusEntry> BattlerBonusesConfig::GetBonus(int32_t id) const {
  const auto found = Live().bonuses.find(id);
  return found == Live().bonuses.end() ? nullptr : found->second;
}

// The pointer leads into the live data and is no copy, so it must not be kept longer than that
// data.
const std::vector<int32_t>* BattlerBonusesConfig::GetBonusGroup(int32_t groupId) const {
  const auto found = Live().bonusGroups.find(groupId);
  return found == Live().bonusGroups.end() ? nullptr : &found->second;
}

std::vector<int32_t> BattlerBonusesConfig::MainBonuses() const {
  std::vector<int32_t> ids;
  for (int32_t id : Live().fileOrder) {
    // at() cannot miss, since Configure adds an id to fileOrder only after storing its bonus.
    const auto& entry = *Live().bonuses.at(id);
    if (!entry.Locked && !entry.IsHidden) ids.push_back(id);
  }
  return ids;
}

// On a ladder of 10, 11 and 12 where the cards meet 10 and 11 but not 12, the result is 11, while
// `progress` and `specs` describe 12, the next goal. If 12 is locked the result is still 11, but
// the two numbers stay those of 11.
int32_t BattlerBonusesConfig::CheckPossibleGroup(int32_t groupId, BattlerCards heroes, BattlerCards addition,
                                                 int32_t& progress, int32_t& specs,
                                                 const std::unordered_set<int32_t>* unlocked) const {
  // Cleared before the first return, so an unknown group or a ladder blocked at its first tier
  // reports 0 for both.
  progress = 0;
  specs = 0;
  const std::vector<int32_t>* ladder = GetBonusGroup(groupId);
  if (ladder == nullptr) return 0;
  int32_t reached = 0;
  for (int32_t id : *ladder) {
    const auto entry = GetBonus(id);
    // This ends the walk instead of skipping the tier: a hidden or locked bonus also blocks all
    // those above it.
    if (entry == nullptr || !entry->IsEnabled || entry->IsHidden || !IsBonusUnlocked(*entry, unlocked)) break;
    const Checker::Result result = CheckCondition(*entry->Condition, heroes, addition);
    // Stored before the test below so that the tier that fails still reports its progress.
    progress = result.Progress;
    specs = result.Special;
    if (!result.Checked) break;
    reached = id;
  }
  return reached;
}

bool BattlerBonusesConfig::IsBonusUnlocked(const BattlerBonusEntry& entry,
                                           const std::unordered_set<int32_t>* unlocked) {
  // Unlocking goes by group and not by bonus id; without a set, every locked bonus stays locked.
  return !entry.Locked || (unlocked != nullptr && unlocked->contains(entry.Group));
}

namespace {

std::vector<int32_t> Ids(BattlerCards heroes) {
  std::vector<int32_t> ids;
  ids.reserve(heroes.size());
  for (const auto& hero : heroes) ids.push_back(hero->ID);
  return ids;
}

template <class C>
const C& As(const battle_engine::ICondition& condition) {
  // A cast to a reference throws std::bad_cast if the condition's Type() does not match its class.
  return dynamic_cast<const C&>(condition);
}

}  // namespace

Checker::Result BattlerBonusesConfig::CheckCondition(const battle_engine::ICondition& condition,
                                                     BattlerCards heroes, BattlerCards addition) {
  using namespace battle_engine;
  // A new kind of condition needs its own case here, paired with the card property it compares;
  // otherwise it ends up as Uncheckable.
  switch (condition.Type()) {
    case BonusCondition::Class:
      return Checker::Check(As<ClassCondition>(condition), GetClasses(heroes), GetClasses(addition));
    case BonusCondition::Race:
      return Checker::Check(As<RaceCondition>(condition), GetRaces(heroes), GetRaces(addition));
    case BonusCondition::Teamster:
      return Checker::Check(As<TeamsterCondition>(condition), GetRaces(heroes), GetRaces(addition));
    case BonusCondition::Alliance:
      return Checker::Check(As<AllianceCondition>(condition), GetRaces(heroes), GetRaces(addition));
    case BonusCondition::Any:
      return Checker::Check(As<AnyCondition>(condition), Ids(heroes), Ids(addition));
    case BonusCondition::All:
      return Checker::Check(As<AllCondition>(condition), Ids(heroes), Ids(addition));
    default:
      return Checker::Uncheckable;
  }
}

std::vector<battle_engine::MKlass> BattlerBonusesConfig::GetClasses(BattlerCards heroes) {
  std::vector<battle_engine::MKlass> sets;
  sets.reserve(heroes.size());
  for (const auto& hero : heroes) {
    std::vector<battle_engine::Klass> classes;
    for (int32_t value : hero->Class) classes.push_back(static_cast<battle_engine::Klass>(value));
    // A card without classes still adds its empty set, which keeps the sets aligned with the
    // cards.
    sets.emplace_back(classes);
  }
  return sets;
}

// Works as GetClasses does, with the card's races.
std::vector<battle_engine::MRace> BattlerBonusesConfig::GetRaces(BattlerCards heroes) {
  std::vector<battle_engine::MRace> sets;
  sets.reserve(heroes.size());
  for (const auto& hero : heroes) {
    std::vector<battle_engine::Race> races;
    for (int32_t value : hero->Race) races.push_back(static_cast<battle_engine::Race>(value));
    sets.emplace_back(races);
  }
  return sets;
}

}  // namespace orvik::config
