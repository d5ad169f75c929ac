/*
 * Gates main cave levels by the player's reached maximum and the ascension hint by restarts and
 * loot.
 */
#include "core/gameplay/gameplay_helper.h"

#include "model/loot/loot_helper.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile.h"

namespace orvik::core {

bool GameplayHelper::CanSwitchToMainCaveLevel(int targetLevel) const {
  return targetLevel >= 1 && targetLevel <= ProgressProfile->CurrentMaxLevel();
}

bool GameplayHelper::ShouldShowAscendHint() const {
  // Exactly 50 inactive souls are enough; after one restart no amount is.
  return UserProfile->RestartsCount() == 0 &&
         model::loot_helper::Count(*LootHelper, config::LootType::InactiveSoul) >=
             generic::Quad(AscendHintSouls);
}

}  // namespace orvik::core
