// Where every world-map event stands in the running session, and which map markers the player has
// seen; rebuilt from the catalogue at every game start and forgotten when the game stops.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_args.h"
#include "model/world_map/world_map_state.h"

namespace orvik::model {
class IUserProfile;
class IWorldMapConfig;
}  // namespace orvik::model

namespace orvik::features::world_map {

class WorldMapState final : public model::IWorldMapState,
                            public framework::IDependent,
                            public generic::Tracked {
 public:
  // From this highest level on every marker counts as seen.
  static constexpr std::int32_t AllMarkersSeenAbove = 199;

  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IWorldMapConfig, WorldMapConfig);
  DEPENDENCY(model::IWorldMapHelper, WorldMapHelper);

  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }

  void Initialize() override;
  model::WorldMapEventData* Get(std::int32_t eventId) override;
  const model::WorldMapEventData* Search(std::int32_t notId, bool visible, std::int32_t block,
                                         std::int32_t point) const override;
  // Cached once read; kept in the preferences under the player's id and the marker's.
  bool IsMarkerWatched(std::int32_t markerId) const override;
  void SetMarkerWatched(std::int32_t markerId) override;
  const std::map<std::int32_t, model::WorldMapEventData>& Records() const override { return _datas; }

 private:
  void Please(bool subscribe);
  void OnGameStopped(model::StopArgs);

  std::string MarkerKey(std::int32_t markerId) const;

  mutable std::map<std::int32_t, bool> _markers;
  std::map<std::int32_t, model::WorldMapEventData> _datas;
};

}  // namespace orvik::features::world_map
