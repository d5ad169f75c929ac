// The hero missions: the mines that open as the player's best level grows, and the total reward of
// a clan mine.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/loot/loot_data.h"
#include "config/missions/mission_entry.h"
#include "config/tables/configurable.h"

namespace orvik::config {

class ILootConfig;

class IMissionsConfig {
 public:
  virtual ~IMissionsConfig() = default;
  // Every row, enabled or not, and the built-in realm mission; null for an unknown id.
  virtual std::shared_ptr<const MissionEntry> GetEntry(int32_t id) const = 0;
  // In table order, the realm mission last.
  virtual std::vector<std::shared_ptr<const MissionEntry>> GetAllMissions() const = 0;
  // The ids of the missions whose unlock level is at most `level`, lowest unlock level first.
  virtual std::vector<int32_t> GetMissions(int32_t level) const = 0;
  // Whether some mission unlocks above `previousLevel` and at most at `newLevel`.
  virtual bool IsNewMissionAvailable(int32_t previousLevel, int32_t newLevel) const = 0;
  // What a clan mine pays in all: a number of green shards.
  virtual const LootData& ClanMineTotalReward() const = 0;
};

namespace missions_detail {
struct Data {
  std::map<int32_t, std::shared_ptr<MissionEntry>> entries;
  std::vector<std::shared_ptr<MissionEntry>> tableOrder;
  // (unlock level, mission id), by unlock level.
  std::vector<std::pair<int32_t, int32_t>> unlocks;
  LootData clanMineTotalReward;
};
}  // namespace missions_detail

class MissionsConfig final : public StagedConfigurable<missions_detail::Data>, public IMissionsConfig {
 public:
  // Set by the container before configuration; the green shard's id and the rewards' icons come
  // from it.
  const ILootConfig* LootConfig = nullptr;

  // Fails on a missing missions or constants table, a repeated id, or a missing or malformed
  // "clan_mine_total_reward".
  generic::Steps Configure(bool wait, ConfigTables tables) override;
  void ResolveCrossDependencies() override;

  std::shared_ptr<const MissionEntry> GetEntry(int32_t id) const override;
  std::vector<std::shared_ptr<const MissionEntry>> GetAllMissions() const override;
  std::vector<int32_t> GetMissions(int32_t level) const override;
  bool IsNewMissionAvailable(int32_t previousLevel, int32_t newLevel) const override;
  const LootData& ClanMineTotalReward() const override { return Live().clanMineTotalReward; }
};

}  // namespace orvik::config
