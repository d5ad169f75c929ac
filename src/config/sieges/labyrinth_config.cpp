/*
 * Loads the labyrinth tables and answers lookups, save prices and reward lists from them.
 * Configure writes into the data from Building(), while the query methods read from Live(). Score
 * rewards and save points sit in ordered maps, and both the ascending results and the search for a
 * save point rest on that order.
 */
#include "config/sieges/labyrinth_config.h"

#include <algorithm>

#include "config/definitions/table_kinds.h"
#include "generic/text/parsing.h"

namespace orvik::config {
generic::Steps LabyrinthConfig::Configure(bool, ConfigTables tables) {
  // Every table is fetched before the first row is read, so a missing one fails the load before
  // any entry is built.
  const ConfigTable& saves = GetTableOrThrowEx(tables, tables::LabyrinthSavesConfigTable);
  const ConfigTable& labyrinths = GetTableOrThrowEx(tables, tables::LabyrinthConfigTable);
  const ConfigTable& bosses = GetTableOrThrowEx(tables, tables::LabyrinthBossesConfigTable);
  const ConfigTable& rewards = GetTableOrThrowEx(tables, tables::LabyrinthScoreRewardsConfigTable);
  const ConfigTable& weeks = GetTableOrThrowEx(tables, tables::LabyrinthWeeksConfigTable);
  labyrinth_detail::Data& data = Building();

  for (const CsvRow& row : labyrinths.Rows()) {
    auto labyrinth = LabyrinthEntry::ParseFromTable(row, labyrinths.Header());
    // Elites are copied first because the pointer is empty once it has been moved into the map
    // below.
    data.elites.insert(labyrinth->Elites.begin(), labyrinth->Elites.end());
    data.labyrinths[labyrinth->ID] = std::move(labyrinth);
  }
  data.weeks.FillFromTable(&weeks, "labid");
  for (const CsvRow& row : bosses.Rows()) {
    auto boss = LabyrinthBossEntry::ParseFromTable(row, bosses.Header(), bosses.ValidHeader());
    data.bosses[boss->ID] = std::move(boss);
  }
  // The save file is read by position: level, then price; other lines (a second header, a note)
  // are passed over.
  for (const CsvRow& row : saves.Rows()) {
    if (row.size() < 2) continue;
    const auto level = generic::try_parse::ToInt(row[0]);
    const auto price = generic::try_parse::ToInt(row[1]);
    // This tests that both cells parsed, not that they are nonzero. A level listed twice keeps its
    // last price.
    if (level && price) data.saves[*level] = *price;
  }
  for (const CsvRow& row : rewards.Rows()) {
    auto reward = WeeklyRatingScoreRewardEntry::ParseFromTable(row, rewards.Header(), rewards.ValidHeader());
    data.scoreRewards[reward->ID] = std::move(reward);
  }
  // Runs after the rewards are loaded: walking the map gives each id once and ascending, whatever
  // the row order.
  for (const auto& [id, reward] : data.scoreRewards) data.rewardIds.push_back(id);
  co_return;
}

std::shared_ptr<const WeeklyRatingScoreRewardEntry> LabyrinthConfig::GetReward(std::int32_t id) const {
  return FindEntry(Live().scoreRewards, id);
}

std::shared_ptr<const LabyrinthBossEntry> LabyrinthConfig::GetBossEntry(std::int32_t bossId) const {
  return FindEntry(Live().bosses, bossId);
}

std::shared_ptr<const LabyrinthEntry> LabyrinthConfig::GetSiegeEntry(std::int32_t labyrinthId) const {
  return FindEntry(Live().labyrinths, labyrinthId);
}

// With saves 5:10, 10:25 and 20:60, level 12 and saved level 5 give save level 10, next 20, price
// 25 and 15 to pay. Level 3 with nothing saved gives save level 5, the point ahead, at price 10.
LabyrinthSaveData LabyrinthConfig::CalculateSaveData(std::int32_t level, std::int32_t savedLevel) const {
  const auto& saves = Live().saves;
  LabyrinthSaveData data;
  // The save points above the saved level, ascending.
  const auto above = saves.upper_bound(savedLevel);
  if (const auto next = saves.upper_bound(std::max(level, savedLevel)); next != saves.end())
    data.NextSaveLevel = next->first;
  if (above != saves.end()) {
    const auto reached = saves.upper_bound(level);
    // The level test keeps a reached level below the saved one from stepping back before the first
    // save point or choosing one already passed.
    data.SaveLevel = (reached != above && level > savedLevel) ? std::prev(reached)->first : above->first;
  }
  if (data.SaveLevel >= 1) data.SavePrice = saves.at(data.SaveLevel);
  data.PriceToPay = data.SavePrice;
  if (savedLevel > 0) {
    if (const auto saved = saves.find(savedLevel); saved != saves.end()) data.PriceToPay -= saved->second;
  }
  return data;
}

std::vector<std::shared_ptr<const WeeklyRatingScoreRewardEntry>> LabyrinthConfig::GetScoreRewards(
    std::int32_t siegeId, bool isClanRewards, bool isClanMemberRewards) const {
  std::vector<std::shared_ptr<const WeeklyRatingScoreRewardEntry>> rewards;
  if (isClanRewards || isClanMemberRewards) return rewards;
  const auto labyrinth = GetSiegeEntry(siegeId);
  if (!labyrinth || !labyrinth->ScoreRewardIds || labyrinth->ScoreRewardIds->empty()) return rewards;
  const std::set<std::int32_t> named(labyrinth->ScoreRewardIds->begin(), labyrinth->ScoreRewardIds->end());
  // Walking the reward map instead of the siege's list sorts the result and drops repeats and ids
  // without a row: 7, 3, 3, 9 with rows 3 and 7 gives 3, 7.
  for (const auto& [id, reward] : Live().scoreRewards) {
    if (named.contains(id)) rewards.push_back(reward);
  }
  return rewards;
}

}  // namespace orvik::config
