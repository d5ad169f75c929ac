// What the rules call of features that are not in the game yet: each reports the true empty state.
#pragma once

#include <memory>
#include <vector>

#include "config/loot/loot_data.h"
#include "model/gameplay/mode_controllers.h"
#include "model/gameplay/progress_controllers.h"
#include "model/gameplay/scene_controller.h"
#include "model/tutorial/tutorial.h"

namespace orvik::app::absent {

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
