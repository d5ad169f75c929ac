// The catalogue of world-map events: those of the settings file and one for each mission.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/world_map/world_map_event_entry.h"

namespace orvik::model {

class IWorldMapConfig {
 public:
  // Mission events take the mission's id plus this.
  static constexpr std::int32_t MissionEventOffset = 1000000;

  virtual ~IWorldMapConfig() = default;
  static std::int32_t MapEventIDToMission(std::int32_t mapEventId) { return mapEventId - MissionEventOffset; }
  static std::int32_t MissionIDToMapEvent(std::int32_t missionId) { return missionId + MissionEventOffset; }
  // Every event, settings events first, in the order they were added.
  virtual const std::vector<std::shared_ptr<const IWorldMapEventEntry>>& Events() const = 0;
  // The event; null for an id the catalogue lacks.
  virtual const IWorldMapEventEntry* GetEventEntry(std::int32_t id) const = 0;
  // The chain of events `current` belongs to, first to last; `current` alone outside a chain.
  virtual std::vector<const IWorldMapEventEntry*> GetLinkedEntries(
      const IWorldMapEventEntry& current) const = 0;
};

}  // namespace orvik::model
