// A mine of the missions table: the heroes sent there stay for a time and bring back a reward; the
// mine opens once the player's best level reaches its unlock level.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "config/tables/entries.h"

namespace orvik::config {

struct MissionEntry : LocalizableConfigEntry {
  // Seconds the heroes stay.
  int32_t TimeLimit = 0;
  // The reward's loot id and amount.
  int32_t Reward = 0;
  int32_t RewardValue = 0;
  // The reward item's small icon, set once the loot config has linked to the missions.
  std::string RewardIcon;
  std::string IdleMarkerSpriteName;
  std::string InProgressSpriteName;
  std::string FinishedSpriteName;
  // The level at which the world map shows the mine, and the best level that opens it.
  int32_t SpawnLevel = 0;
  int32_t UnlockLevel = 0;

  // The id that marks missions into realm entities.
  static constexpr int32_t RealmMissionId = 2147483647;
  // The built-in entry that stands for every realm entity; never available by level.
  static std::shared_ptr<MissionEntry> MakeRealmMission();

  static std::shared_ptr<MissionEntry> ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                                      std::span<const ColumnRule> validHeader);
};

}  // namespace orvik::config
