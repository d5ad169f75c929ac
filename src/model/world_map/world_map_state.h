// The world map's table for the running session: where each event stands, and which map markers the
// player has already seen.
#pragma once

#include <cstdint>
#include <map>

#include "model/world_map/world_map_controller.h"

namespace orvik::model {

class IWorldMapEventEntry;

class IWorldMapState {
 public:
  virtual ~IWorldMapState() = default;
  // One record for every catalogue event, each placed at its own level.
  virtual void Initialize() = 0;
  // The event's record; null when it has none.
  virtual WorldMapEventData* Get(std::int32_t eventId) = 0;
  // The first record of another event with that visibility, block and point; null when none.
  virtual const WorldMapEventData* Search(std::int32_t notId, bool visible, std::int32_t block,
                                          std::int32_t point) const = 0;
  virtual bool IsMarkerWatched(std::int32_t markerId) const = 0;
  virtual void SetMarkerWatched(std::int32_t markerId) = 0;
  // Event id to record, by id.
  virtual const std::map<std::int32_t, WorldMapEventData>& Records() const = 0;
};

// The map's geometry and the conditions of its events.
class IWorldMapHelper {
 public:
  virtual ~IWorldMapHelper() = default;
  // Levels 1 to 4 lie in block 1, and every five levels make the next block.
  static std::int32_t GetBlockForLevel(std::int32_t level) { return level / 5 + 1; }
  static std::int32_t GetFirstLevelForBlock(std::int32_t block) { return block < 1 ? 0 : 5 * block - 4; }

  // The first block under the clouds.
  virtual std::int32_t CloudsBlock() const = 0;
  virtual bool CheckShowConditions(std::int32_t eventId) const = 0;
  virtual bool CheckUnlockConditions(std::int32_t eventId) const = 0;
  // Puts the record in the block of `level` (the current maximum level below 1) and, for an event
  // without a point of its own, on the first point no other shown event holds.
  virtual void SetEventBlockAndPoint(WorldMapEventData& state, const IWorldMapEventEntry& evt,
                                     std::int32_t level) const = 0;
};

}  // namespace orvik::model
