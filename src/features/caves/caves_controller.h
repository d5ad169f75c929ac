// Keeps the client's view of the caves: which have been rewarded and at which level, where the next
// gold and bottles caves stand and whether they show, and the progress of every started evented
// cave. It takes its data from the session and recomputes the currency caves as the player goes on.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_groups.h"
#include "model/gameplay/game_mode.h"
#include "model/save/player_profile_snapshot.h"
#include "model/world_map/caves_controller.h"

namespace orvik::config {
class ICavesConfig;
class IGlobalConfig;
}  // namespace orvik::config

namespace orvik::model {
class IProgressProfile;
class IWorldMapConfig;
class IWorldMapController;
struct WarpData;
}  // namespace orvik::model

namespace orvik::features::caves {

class CavesController final : public model::ICavesController,
                              public framework::IDependent,
                              public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IClickerEvent>, ClickerNotifier);
  DEPENDENCY(framework::INotifier<model::IGameplayEvent>, GameplayNotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(model::IWorldMapController, WorldMapController);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);
  DEPENDENCY(config::ICavesConfig, CavesConfig);
  DEPENDENCY(model::IWorldMapConfig, WorldMapConfig);

  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }

  const model::WorldMapEventState* operator[](std::int32_t eventId) const override;
  model::CurrencyCaveState operator[](config::WorldMapEventType type) const override;
  bool StartEvent(std::int32_t eventId) override;
  void UpdateEvent(std::int32_t eventId, std::optional<std::int32_t> level,
                   std::optional<std::int32_t> maxLevel, std::optional<std::int32_t> progress) override;
  bool IsEventFinished(std::int32_t eventId, std::int32_t level) const override;
  const std::map<std::int32_t, std::int32_t>& RewardedCaves() const override { return _rewardedCaves; }
  const std::map<std::int32_t, model::WorldMapEventState>& States() const override { return _states; }
  bool ResetEvent(std::int32_t eventId) override;
  void FinishEvent(std::int32_t eventId) override;
  model::CurrencyCaveReward FinishCurrencyCave(config::WorldMapEventType type) override;
  bool IsCaveFinished(std::int32_t caveConfigId) const override {
    return _rewardedCaves.contains(caveConfigId);
  }
  bool TryToSpawnNextCave(config::WorldMapEventType type) override;

  // What the save keeps under "cst_l": the states of evented caves that are not finished.
  std::vector<model::WorldMapEventState> StatesToSave() const;

  void RestoreCaves(std::map<std::int32_t, std::int32_t> caves,
                    std::map<std::int32_t, model::WorldMapEventState> states);

 private:
  void Please(bool subscribe);
  void OnNewLevelReached(std::int32_t level);
  void OnSwitchGameMode(model::GameMode mode);
  void OnTimeWarped(std::shared_ptr<const model::WarpData> warp);
  // Where the next cave of the type stands after the caves rewarded so far.
  void RecalculateCave(config::WorldMapEventType type, std::int32_t maxLevel);
  model::CurrencyCaveState* Currency(config::WorldMapEventType type);

  std::map<std::int32_t, std::int32_t> _rewardedCaves;
  model::CurrencyCaveState _gold, _bottles;
  std::map<std::int32_t, model::WorldMapEventState> _states;
};

}  // namespace orvik::features::caves
