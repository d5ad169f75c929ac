// Where every world-map event stands in the running session, and which map markers the player has
// seen; rebuilt from the catalogue at every game start and forgotten when the game stops.
#pragma once

#include <cstdint>
#include <map>
#include <set>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_args.h"
#include "model/world_map/world_map_state.h"

namespace orvik::model {
class IWorldMapConfig;
}

namespace orvik::features::world_map {

class WorldMapState final : public model::IWorldMapState,
                            public framework::IDependent,
                            public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(model::IWorldMapConfig, WorldMapConfig);
  DEPENDENCY(model::IWorldMapHelper, WorldMapHelper);

  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }

  void Initialize() override;
  model::WorldMapEventData* Get(std::int32_t eventId) override;
  const model::WorldMapEventData* Search(std::int32_t notId, bool visible, std::int32_t block,
                                         std::int32_t point) const override;
  bool IsMarkerWatched(std::int32_t markerId) const override { return _markers.contains(markerId); }
  void SetMarkerWatched(std::int32_t markerId) override { _markers.insert(markerId); }
  const std::map<std::int32_t, model::WorldMapEventData>& Records() const override { return _datas; }

 private:
  void Please(bool subscribe);
  void OnGameStopped(model::StopArgs);

  std::set<std::int32_t> _markers;
  std::map<std::int32_t, model::WorldMapEventData> _datas;
};

}  // namespace orvik::features::world_map
