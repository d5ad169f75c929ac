// Decides for every world-map event whether it is shown, whether it is unlocked and where it stands,
// from its conditions, the caves and the player's levels; the map screen only reads the result.
#pragma once

#include <cstdint>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_groups.h"
#include "model/world_map/world_map_controller.h"

namespace orvik::model {
class ICavesController;
class IGameplayParams;
class IProgressProfile;
class IWorldMapConfig;
class IWorldMapHelper;
class IWorldMapState;
}  // namespace orvik::model

namespace orvik::features::world_map {

class WorldMapController final : public model::IWorldMapController,
                                 public framework::IDependent,
                                 public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IWorldMapEvent>, WorldMapNotifier);
  DEPENDENCY(framework::INotifier<model::IClickerEvent>, ClickerNotifier);
  DEPENDENCY(model::IWorldMapConfig, WorldMapConfig);
  DEPENDENCY(model::IWorldMapState, WorldMapState);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::IGameplayParams, GameplayParams);
  DEPENDENCY(model::IWorldMapHelper, WorldMapHelper);
  DEPENDENCY(model::ICavesController, CavesController);

  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }

  model::WorldMapEventData* NewEventState() const override;
  void SetNewEventState(model::WorldMapEventData* state) override;
  void Initialize() override;
  void UpdateEventStates() override;
  void ClearFinishedEvents() override;
  std::int32_t GetEventForPack(std::int32_t packId) const override;
  float GetPackProgress(std::int32_t packId) const override;

 private:
  void Please(bool subscribe);
  void OnNewLevelReached(std::int32_t) { UpdateEventStates(); }
  // Stores the flags and the block; raises the change when block, visibility or lock changed.
  void SetEventState(std::int32_t eventId, std::int32_t block, std::int32_t point, bool isVisible,
                     bool isUnlocked);

  // Kept by event id: the state's records are made anew when a session restarts.
  std::int32_t _newEventId = 0;
};

}  // namespace orvik::features::world_map
