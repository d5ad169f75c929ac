// The map's geometry and the show and unlock conditions of its events.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"
#include "model/world_map/world_map_event_entry.h"
#include "model/world_map/world_map_state.h"

namespace orvik::model {
// Only pointers to these models are needed here, so forward declarations suffice; a source file
// that calls them must include their headers.
class ICavesController;
class IProgressProfile;
class IWorldMapConfig;
}  // namespace orvik::model

namespace orvik::features::world_map {

class WorldMapHelper final : public model::IWorldMapHelper,
                             public framework::IDependent,
                             public generic::Tracked {
 public:
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  // The dependency runs both ways: WorldMapState declares one on IWorldMapHelper and calls this
  // class while it fills its records.
  DEPENDENCY(model::IWorldMapState, WorldMapState);
  DEPENDENCY(model::IWorldMapConfig, WorldMapConfig);
  DEPENDENCY(model::ICavesController, CavesController);

  std::int32_t CloudsBlock() const override;
  bool CheckShowConditions(std::int32_t eventId) const override;
  bool CheckUnlockConditions(std::int32_t eventId) const override;
  // The result goes into state, not a return value: WorldMapState::Initialize passes a default
  // record already stored in its map, along with the entry's own Level().
  void SetEventBlockAndPoint(model::WorldMapEventData& state, const model::IWorldMapEventEntry& evt,
                             std::int32_t level) const override;

 private:
  // Returns a reference, so an id without an entry cannot be reported as null.
  const model::IWorldMapEventEntry& Entry(std::int32_t eventId) const;
  bool Check(const std::vector<model::WorldMapCondition>& conditions, config::WorldMapEventType type) const;
};

}  // namespace orvik::features::world_map
