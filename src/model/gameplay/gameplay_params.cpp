#include "model/gameplay/gameplay_params.h"

#include "config/levels/level_entries.h"

namespace orvik::model {

bool IsBossLevel(std::int32_t level, std::int32_t bossLevels) {
  // A step of 0 would divide by zero; the map parameters raise it to 1, and so does this.
  if (bossLevels < 1) {
    return true;
  }
  return level % bossLevels == 0;
}

std::unique_ptr<config::IClickerLevel> GetNewLevel(const IGameplayParams& params, std::int32_t levelNum,
                                                   bool applyLevelReduction, bool forceNormal) {
  if (!forceNormal && IsBossLevel(levelNum, params.LevelsPerBoss())) {
    return std::make_unique<config::BossLevel>(levelNum, static_cast<float>(params.BossTimer()));
  }
  const std::int32_t count = params.MobsForNextLevel(applyLevelReduction);
  return std::make_unique<config::NormalLevel>(levelNum, count > 0 ? count : 1);
}

}  // namespace orvik::model
