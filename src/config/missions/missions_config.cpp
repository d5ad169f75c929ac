/*
 * Loads the missions table into one set of entries reachable by id and in table order, plus a list
 * of unlock levels that answers the level questions. Configure fills the Building() data,
 * ResolveCrossDependencies then adds what only the loot config knows, and the getters read Live().
 * The id map and the table-order list share the same entry objects, so a change made through one
 * shows in the other.
 */
#include "config/missions/missions_config.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "config/definitions/processed_tables.h"
#include "config/definitions/table_kinds.h"
#include "config/loot/loot_config.h"
#include "generic/text/parsing.h"

namespace orvik::config {

generic::Steps MissionsConfig::Configure(bool, ConfigTables tables) {
  missions_detail::Data& data = Building();
  const ConfigTable& missions = GetTableOrThrowEx(tables, tables::MissionsConfigTable);
  auto add = [&](std::shared_ptr<MissionEntry> entry) {
    const int32_t id = entry->ID;
    // The map takes its own reference to the entry, so the pointer is still valid for the two
    // lists below; a repeated id throws before either list grows.
    if (!data.entries.emplace(id, entry).second) {
      throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                  std::to_string(id));
    }
    data.unlocks.emplace_back(entry->UnlockLevel, id);
    data.tableOrder.push_back(std::move(entry));
  };
  for (const CsvRow& row : missions.Rows())
    add(MissionEntry::ParseFromTable(row, missions.Header(), missions.ValidHeader()));
  // Added through the same lambda, so a table row that uses the realm mission's id makes this call
  // throw.
  add(MissionEntry::MakeRealmMission());
  // GetMissions and IsNewMissionAvailable stop at the first level that is too high, so they need
  // this order; being stable, the sort keeps table order among equal levels.
  std::ranges::stable_sort(data.unlocks, [](const auto& a, const auto& b) { return a.first < b.first; });

  const auto& constants = GetTableOrThrowEx(tables, tables::ConstantsConfigTable);
  const auto* values = constants.Data();
  if (values == nullptr || !values->contains("clan_mine_total_reward")) {
    throw std::out_of_range("The given key 'clan_mine_total_reward' was not present in the dictionary.");
  }
  const int32_t total = generic::parse::ToInt(values->at("clan_mine_total_reward"));
  // Only the amount is known here; loot id 0 holds the place until ResolveCrossDependencies puts
  // in the green shard's id and keeps the count.
  data.clanMineTotalReward = LootData::Make(0, generic::Quad(total));
  co_return;
}

void MissionsConfig::ResolveCrossDependencies() {
  missions_detail::Data& data = Resolving();
  const int32_t greenShard = LootConfig != nullptr ? (*LootConfig)[LootType::GreenShard] : -1;
  data.clanMineTotalReward = LootData::Make(greenShard, data.clanMineTotalReward.Count());
  // A mission's markers show its reward item's small icon; an unknown reward leaves the icon unset.
  if (LootConfig == nullptr) return;
  for (const auto& mission : data.tableOrder) {
    if ((*LootConfig)[mission->Reward] == nullptr) continue;
    if (const auto description = LootConfig->GetDescription(mission->Reward, INT32_MAX))
      mission->RewardIcon = description->SmallIconID();
  }
}

std::shared_ptr<const MissionEntry> MissionsConfig::GetEntry(int32_t id) const {
  const auto found = Live().entries.find(id);
  return found == Live().entries.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<const MissionEntry>> MissionsConfig::GetAllMissions() const {
  return {Live().tableOrder.begin(), Live().tableOrder.end()};
}

std::vector<int32_t> MissionsConfig::GetMissions(int32_t level) const {
  std::vector<int32_t> ids;
  for (const auto& [unlock, id] : Live().unlocks) {
    if (unlock > level) break;
    ids.push_back(id);
  }
  return ids;
}

// Compares the highest unlock level reached before with the one reached now, deciding at the first
// entry above newLevel. With unlocks 3, 8 and 20, going from 5 to 10 gives marks 3 and 8, so true;
// going from 8 to 10 gives 8 and 8, so false.
bool MissionsConfig::IsNewMissionAvailable(int32_t previousLevel, int32_t newLevel) const {
  int32_t newMark = 0, oldMark = 0;
  for (const auto& [unlock, id] : Live().unlocks) {
    if (unlock <= previousLevel) oldMark = unlock;
    if (unlock > newLevel) return newMark != oldMark;
    newMark = unlock;
  }
  return false;
}

}  // namespace orvik::config
