// What others call of the world map's logic: which events are shown and unlocked and where they
// stand, and the events and progress of the level packs.
#pragma once

#include <cstdint>
#include <string>

namespace orvik::model {

// Where an event stands on the map: its block, its point in the block, and whether it is shown and
// open.
struct WorldMapEventData {
  std::int32_t Block = 0;
  std::int32_t Point = 0;
  bool IsVisible = false;
  bool IsUnlocked = false;

  // "[3511]" for block 3, point 5, visible and unlocked.
  std::string ToString() const;
};

class IWorldMapController {
 public:
  virtual ~IWorldMapController() = default;
  // The newest event shown below the clouds, until the map screen takes it; null when none.
  virtual WorldMapEventData* NewEventState() const = 0;
  virtual void SetNewEventState(WorldMapEventData* state) = 0;
  virtual void Initialize() = 0;
  // Decides again for every event whether it is shown and unlocked, and places those newly shown.
  virtual void UpdateEventStates() = 0;
  virtual void ClearFinishedEvents() = 0;
  // The pack's open, unfinished event; 0 when none.
  virtual std::int32_t GetEventForPack(std::int32_t packId) const = 0;
  // The share of the pack's levels done; -1 for a pack without levels.
  virtual float GetPackProgress(std::int32_t packId) const = 0;
};

}  // namespace orvik::model
