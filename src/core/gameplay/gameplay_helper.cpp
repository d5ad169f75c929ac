#include "core/gameplay/gameplay_helper.h"

#include "model/profiles/progress_profile.h"

namespace orvik::core {

bool GameplayHelper::CanSwitchToMainCaveLevel(int targetLevel) const {
  return targetLevel >= 1 && targetLevel <= ProgressProfile->CurrentMaxLevel();
}

}  // namespace orvik::core
