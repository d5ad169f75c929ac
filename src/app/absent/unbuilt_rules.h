// What the rules call of features that are not in the game yet: each reports the true empty state.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "config/loot/loot_data.h"
#include "model/gameplay/progress_controllers.h"
#include "model/gameplay/scene_controller.h"
#include "model/obstacles/obstacle.h"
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
};

// The store-rating request is never offered.
class NoRatingRequest final : public model::IRateGameController {
 public:
  void TryToShowRateGamePopup(const char*) override {}
};

// The level-pack rewards popup: until it exists the rewards are kept here, unshown and not issued.
class HeldLevelRewards final : public model::ILevelRewardsPresenter {
 public:
  void ShowLevelPackRewards(std::int32_t level, std::vector<config::LootData> loot) override;
  std::vector<std::pair<std::int32_t, std::vector<config::LootData>>> held;
};

// The clicker scene until its scene objects are in the game: the obstacles in order, the front one
// being fought, and nothing drawn.
class ListedScene final : public model::ISceneController {
 public:
  void StopScrollingAndClearScene() override { _obstacles.clear(); }
  void PreloadAndInitializeLevel(const std::vector<std::int32_t>&) override {}
  void SpawnObstacle(std::shared_ptr<model::IObstacle> obstacle, int, bool) override {
    _obstacles.push_back(std::move(obstacle));
  }
  std::shared_ptr<model::IObstacle> SwitchToNextObstacle() override {
    if (!_obstacles.empty()) _obstacles.pop_front();
    return _obstacles.empty() ? nullptr : _obstacles.front();
  }
  void PlayDamageAnimation(generic::Pair<float>, model::TapType, config::Element, generic::Quad) override {}
  void PlayDeathAnimation(generic::Quad, bool, bool) override {}

 private:
  std::deque<std::shared_ptr<model::IObstacle>> _obstacles;
};

// No tap effects are drawn.
class NoTapEffects final : public model::IFXManager {
 public:
  void PlayTapFX(generic::Pair<float>, model::TapType, config::Element, generic::Quad) override {}
};

// The camera of the window's size, for the automatic tap's place.
class WindowCamera final : public model::IGameCamera {
 public:
  float LeftOffset() const override { return 0; }
  float ScreenWidth() const override { return 1280; }
  float ScreenHeight() const override { return 720; }
};

}  // namespace orvik::app::absent
