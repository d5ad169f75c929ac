// Small readings of world-map events, and the reward record an event may name.
#pragma once

#include <cstdint>

#include "config/enumerations/enumerations.h"
#include "generic/enums/enums.h"

namespace orvik::config {
class ILevelsConfig;
}

namespace orvik::model {

class IWorldMapEventEntry;

ORVIK_ENUM(WorldMapRewardType, std::int32_t, Nothing = 0, ReceiveArtifact = 1, ReceiveCurrency = 2,
           ReceiveHero = 3, LoseHero = 4, LoseArtifact = 5)

// What an event gives or takes.
struct WorldMapEvent {
  WorldMapRewardType Type = WorldMapRewardType::Nothing;
  std::int32_t ItemID = 0;
  std::int32_t ItemLevel = 0;
  config::LootType CurrencyType = config::LootType::None;
  double CurrencyAmount = 0;

  WorldMapEvent Clone() const { return *this; }
};

namespace WorldMapExtensions {
// The event's own scenery, else that of the level table's row of its level, else of `currentLevel`.
std::int32_t GetEventSetting(const IWorldMapEventEntry& entry, const config::ILevelsConfig& config,
                             std::int32_t currentLevel);
}  // namespace WorldMapExtensions

}  // namespace orvik::model
