/*
 * Loads the loot ranges, level rewards and infinity-gem totems, and answers lookups from the data
 * in force. Each Configure fills only the copy being built, while the getters read the live one.
 */
#include "config/levels/level_rewards_config.h"

#include "config/definitions/table_kinds.h"
#include "generic/debug/errors.h"

namespace orvik::config {

generic::Steps LevelRewardsConfig::Configure(bool, ConfigTables tables) {
  const ConfigTable& loot = GetTableOrThrowEx(tables, tables::LevelLootConfigTable);
  const ConfigTable& rewards = GetTableOrThrowEx(tables, tables::LevelRewardsConfigTable);
  level_rewards_detail::Rewards& data = Building();
  // Starts from empty, so rows dropped or disabled since an earlier fill do not linger. Both
  // tables were fetched first, so a missing one throws before this point.
  data = level_rewards_detail::Rewards();
  for (const CsvRow& row : rewards.Rows()) {
    auto reward = std::make_shared<const LevelRewardEntry>(
        LevelRewardEntry::ParseFromTable(row, rewards.Header(), rewards.ValidHeader()));
    // A later enabled row for the same level replaces the earlier one.
    if (reward->IsEnabled) data.rewards[reward->LevelID] = reward;
  }
  for (const CsvRow& row : loot.Rows()) {
    const LevelLootEntry entry = LevelLootEntry::ParseFromTable(row, loot.Header(), loot.ValidHeader());
    if (!entry.IsEnabled) continue;
    // The lower bound is included and the upper is not: with 10 and 20, levels 10 to 19 drop loot
    // and 20 does not. Further rows of one setting add their ranges to the same set.
    data.settings[entry.SettingID].Insert(generic::Interval<int32_t>{
        .min = entry.MinLevel, .max = entry.MaxLevel, .minE = false, .maxE = true});
  }
  co_return;
}

bool LevelRewardsConfig::ContainsLoot(int32_t setting, int32_t level) const {
  auto found = Live().settings.find(setting);
  return found != Live().settings.end() && found->second.Contains(level);
}

std::shared_ptr<const IPackFormatsEntry> LevelRewardsConfig::GetLevelReward(int32_t level) const {
  auto found = Live().rewards.find(level);
  return found == Live().rewards.end() ? nullptr : found->second;
}

generic::Steps InfinityGemConfig::Configure(bool, ConfigTables tables) {
  const auto& table = GetTableOrThrowEx(tables, tables::InfinityGemConfigTable);
  Building().totems = table.TotemRecords();
  co_return;
}

std::vector<InfGemTotemRecord> InfinityGemConfig::GetAllTotemConfs() const {
  std::vector<InfGemTotemRecord> totems;
  for (const auto& [id, totem] : Live().totems) totems.push_back(totem);
  return totems;
}

const InfGemTotemRecord& InfinityGemConfig::GetTotemConf(int32_t heroId) const {
  const InfGemTotemRecord* found = Live().totems.Find(heroId);
  if (found == nullptr)
    throw generic::KeyNotFoundError("No infinity totem for hero " + std::to_string(heroId));
  // Refers into the live data rather than to a copy, unlike GetAllTotemConfs.
  return *found;
}

}  // namespace orvik::config
