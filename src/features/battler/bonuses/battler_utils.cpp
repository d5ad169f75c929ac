/*
 * Turns bonus data from a battle log and the bonus config into what the alliance UI shows. The
 * battle path sorts the log's entries, drops the ones that cannot be shown and splits the rest
 * between attackers and defenders; the autochess panel and the group menu read the config alone.
 * Titles come from one shared key builder, so a group is named alike in all of them. Nothing is
 * kept between calls: results go into the caller's vectors, the menu or the returned pair.
 */
#include "features/battler/bonuses/battler_utils.h"

#include <algorithm>

#include "config/battler/battler_bonuses_config.h"
#include "localization/localization_interface.h"
#include "ui/battler/bonus_menus.h"

namespace orvik::features::battler::battler_utils {

std::string GetAllianceGroupTitle(std::int32_t groupId, const localization::ILocalization& localization) {
  return localization.Get("ALLIANCE_NAME_" + std::to_string(groupId));
}

namespace {

// The progress steps of a group: each of its bonuses' most progress, in group order.
std::vector<int32_t> GroupSteps(int32_t groupId, const config::IBattlerBonusesConfig& config) {
  std::vector<int32_t> steps;
  const auto* group = config.GetBonusGroup(groupId);
  if (group == nullptr) return steps;
  steps.reserve(group->size());
  for (int32_t id : *group) {
    auto entry = config.GetBonus(id);
    // A bonus with no entry or no condition still adds a 0, which keeps the steps aligned with the
    // group's ids. With a missing second bonus, three ids might give 3, 0, 9 and not 3, 9.
    steps.push_back(entry != nullptr && entry->Condition != nullptr ? entry->Condition->MaxProgress() : 0);
  }
  return steps;
}

}  // namespace

void UpdateAlliancesData(const std::vector<battle_engine::BonusData>* datas,
                         std::vector<BonusData>& attackers, std::vector<BonusData>& defenders,
                         const config::IBattlerBonusesConfig& config,
                         const localization::ILocalization* localization) {
  attackers.clear();
  defenders.clear();
  if (datas == nullptr) return;
  // Sorting pointers leaves the caller's const list in its own order and copies no bonus data.
  std::vector<const battle_engine::BonusData*> ordered;
  ordered.reserve(datas->size());
  for (const auto& data : *datas) ordered.push_back(&data);
  std::ranges::stable_sort(ordered, {}, [](const battle_engine::BonusData* data) { return data->Id; });
  for (const auto* data : ordered) {
    // State is tested as a set of bits, so a bonus counts as removed even when other bits are set
    // beside Removed.
    if ((static_cast<int32_t>(data->State) & static_cast<int32_t>(battle_engine::BonusState::Removed)) != 0) {
      continue;
    }
    auto entry = config.GetBonus(data->Id);
    if (entry == nullptr) continue;
    BonusData shown;
    shown.Id = entry->ID;
    shown.Icon = entry->IconID;
    shown.Progress = data->Progress;
    shown.Groups = GroupSteps(entry->Group, config);
    if (localization != nullptr) shown.Title = GetAllianceGroupTitle(entry->Group, *localization);
    // A missing deck becomes -1, which matches neither side and so falls to the branch that fills
    // both lists.
    const int32_t deck = data->Deck.value_or(-1);
    if (deck == 0) {
      attackers.push_back(std::move(shown));
    } else if (deck == 1) {
      defenders.push_back(std::move(shown));
    } else {
      // The copy has to come first, because the move on the next line empties `shown`.
      attackers.push_back(shown);
      defenders.push_back(std::move(shown));
    }
  }
}

std::pair<std::vector<ChessAlliancesBonusData>, std::vector<ChessAlliancesBonusData>> GetChessAllianceDatas(
    const config::IBattlerBonusesConfig& config, const localization::ILocalization& localization) {
  std::pair<std::vector<ChessAlliancesBonusData>, std::vector<ChessAlliancesBonusData>> result;
  for (int32_t groupId : config.BonusGroups()) {
    const auto* group = config.GetBonusGroup(groupId);
    const int32_t firstId = group != nullptr && !group->empty() ? group->front() : 0;
    auto entry = config.GetBonus(firstId);
    // The tables give every group an entry; a group without one has nothing to show.
    if (entry == nullptr || !entry->IsEnabled || entry->IsHidden) continue;
    ChessAlliancesBonusData item{entry->IconID, groupId, GetAllianceGroupTitle(groupId, localization)};
    (entry->Locked ? result.second : result.first).push_back(std::move(item));
  }
  return result;
}

void UpdateAlliancesMenu(std::int32_t bonusId, const config::IBattlerBonusesConfig& config,
                         ui::BattleBonusGroupMenu* menu, const localization::ILocalization& localization) {
  if (menu == nullptr) return;
  std::int32_t group = menu->GroupId();
  if (bonusId >= 1) {
    auto bonus = config.GetBonus(bonusId);
    // An id of 1 or more that the config lacks selects group 0, not the menu's current group.
    group = bonus != nullptr ? bonus->Group : 0;
  }
  const auto* ids = config.GetBonusGroup(group);
  if (ids == nullptr) return;
  std::vector<std::shared_ptr<const config::BattlerBonusEntry>> entries;
  for (std::int32_t id : *ids) {
    // Missing bonuses are skipped here, so the menu can receive fewer entries than the group has
    // ids.
    if (auto entry = config.GetBonus(id)) entries.push_back(std::move(entry));
  }
  menu->Setup(group, entries, GetAllianceGroupTitle(group, localization));
}

}  // namespace orvik::features::battler::battler_utils
