// The special levels beside the level road: which kind of cave, at which levels it may be offered,
// its mob, loot, what it takes back, and its popups; with the rules of its level sequence.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "config/loot/loot_format.h"
#include "config/tables/entries.h"

namespace orvik::config {

struct CavePopupData {
  std::string Title;
  std::string Description;
  std::string Icon;
};

struct CaveEntry final : ClickerConfigEntry {
  WorldMapEventType Type = WorldMapEventType::Unknown;
  int32_t StartLevel = 0;
  // 0: only the start and the maximum level.
  int32_t StepLevel = 0;
  int32_t MaxLevel = 0;
  int32_t Mob = 0;
  // The first entry of the loot cell; the empty loot when it has none.
  LootFormat Loot;
  // The lent hero and artifact taken back when the cave is finished; -1 for none.
  int32_t RemoveHeroID = -1;
  int32_t RemoveArtifactID = -1;
  // Present when any of its three cells holds more than blanks.
  std::optional<CavePopupData> EnterPopup;
  std::optional<CavePopupData> ExitPopup;

  static CaveEntry ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                  std::span<const ColumnRule> validHeader);
};

namespace CavesConfigExtensions {
// The start level always, then every step up to the maximum; without a step, the maximum once when
// it is above the start.
std::vector<int32_t> LevelSequence(const CaveEntry& entry);
bool CanBeSpawned(const CaveEntry& entry, int32_t level);
// Whether the first level of the sequence from minLevel on is at most maxLevel.
bool CanBeSpawned(const CaveEntry& entry, int32_t minLevel, int32_t maxLevel);
// The first level of the sequence from minLevel on, or -1.
int32_t TakeLevel(const CaveEntry& entry, int32_t minLevel);
}  // namespace CavesConfigExtensions

}  // namespace orvik::config
