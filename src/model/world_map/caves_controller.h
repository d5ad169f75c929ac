// The caves controller keeps the level progress of every world-map event, the state of the currency
// caves and which caves have been rewarded; the clicker's modes, the map, the HUD and the save ask it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "config/enumerations/enumerations.h"
#include "config/loot/loot_data.h"
#include "generic/numbers/quad.h"

namespace orvik::model {

struct WorldMapEventState;

// A gold or bottles cave: the level it is played at, and whether it is done for now.
struct CurrencyCaveState {
  std::int32_t Level = 0;
  bool IsCompleted = false;
  bool IsVisible = false;
};

// What a finished currency cave pays.
struct CurrencyCaveReward {
  std::int32_t Level = 0;
  std::int32_t ConfigId = 0;
  generic::Quad Gold;
  config::LootData Loot = config::LootData::Empty();
};

// The level progress of world-map events, and the currency caves.
class ICavesController {
 public:
  virtual ~ICavesController() = default;

  // The event's state; none when it has none.
  virtual const WorldMapEventState* operator[](std::int32_t eventId) const = 0;
  // The state of a currency cave.
  virtual CurrencyCaveState operator[](config::WorldMapEventType type) const = 0;
  // Creates the state (level 1, maximum level 1, no progress) and answers true when it had none.
  virtual bool StartEvent(std::int32_t eventId) = 0;
  // Sets each value given, for an event with a state whose entry is not an infinity event.
  virtual void UpdateEvent(std::int32_t eventId, std::optional<std::int32_t> level,
                           std::optional<std::int32_t> maxLevel, std::optional<std::int32_t> progress) = 0;
  virtual bool IsEventFinished(std::int32_t eventId, std::int32_t level) const = 0;

  // Cave config id to the highest level rewarded; evented caves are kept at level 0.
  virtual const std::map<std::int32_t, std::int32_t>& RewardedCaves() const = 0;
  // Every started event's state, by event id.
  virtual const std::map<std::int32_t, WorldMapEventState>& States() const = 0;
  // Puts a started event back to its first level; false when it has no state.
  virtual bool ResetEvent(std::int32_t eventId) = 0;
  // Settles an evented cave: its levels all done and its reward recorded.
  virtual void FinishEvent(std::int32_t eventId) = 0;
  // Settles a currency cave and says what it pays; nothing for another type.
  virtual CurrencyCaveReward FinishCurrencyCave(config::WorldMapEventType type) = 0;
  virtual bool IsCaveFinished(std::int32_t caveConfigId) const = 0;
  // Moves a completed currency cave on to its next level; true when that one can be played now.
  virtual bool TryToSpawnNextCave(config::WorldMapEventType type) = 0;
};

}  // namespace orvik::model
