// What the rules call of features that are not in the game yet: each reports the true empty state.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "config/loot/loot_data.h"
#include "model/gameplay/mode_controllers.h"
#include "model/gameplay/progress_controllers.h"
#include "model/gameplay/scene_controller.h"
#include "model/save/player_profile_snapshot.h"
#include "model/tutorial/tutorial.h"
#include "model/world_map/caves_controller.h"

namespace orvik::app::absent {

// No world-map events: none has a state, and none can be started.
class NoCaves final : public model::ICavesController {
 public:
  const model::WorldMapEventState* operator[](std::int32_t) const override { return nullptr; }
  model::CurrencyCaveState operator[](config::WorldMapEventType) const override { return {}; }
  bool StartEvent(std::int32_t) override { return false; }
  void UpdateEvent(std::int32_t, std::optional<std::int32_t>, std::optional<std::int32_t>,
                   std::optional<std::int32_t>) override {}
  bool IsEventFinished(std::int32_t, std::int32_t) const override { return false; }
  const std::map<std::int32_t, std::int32_t>& RewardedCaves() const override { return _rewarded; }
  const std::map<std::int32_t, model::WorldMapEventState>& States() const override { return _states; }
  bool ResetEvent(std::int32_t) override { return false; }
  void FinishEvent(std::int32_t) override {}
  model::CurrencyCaveReward FinishCurrencyCave(config::WorldMapEventType) override { return {}; }
  bool IsCaveFinished(std::int32_t) const override { return false; }
  bool TryToSpawnNextCave(config::WorldMapEventType) override { return false; }

 private:
  std::map<std::int32_t, std::int32_t> _rewarded;
  std::map<std::int32_t, model::WorldMapEventState> _states;
};

// The level-pack rewards popup: until it exists the rewards are kept here, unshown and not issued.
class HeldLevelRewards final : public model::ILevelRewardsPresenter {
 public:
  void ShowLevelPackRewards(std::int32_t level, std::vector<config::LootData> loot) override;
  std::vector<std::pair<std::int32_t, std::vector<config::LootData>>> held;
};

// No custom game: it is never entered, so it is always finished and has no levels.
class NoCustomGame final : public model::ICustomGameController {
 public:
  bool IsFinished() const override { return true; }
  int MaxLevel() const override { return 0; }
  void UpdateCurrentLevel(int) override {}
};

// The tutorial screen until it is in the game: no step is ever shown.
class NoTutorialView final : public model::ITutorialUIMediator {
 public:
  bool ShowStageUI(std::int32_t, std::int32_t, std::int32_t) override { return false; }
  void HideStageUI() override {}
};

}  // namespace orvik::app::absent
