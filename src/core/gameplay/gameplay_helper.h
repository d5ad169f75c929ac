#pragma once

#include "framework/container/dependent.h"
#include "model/gameplay/scene_controller.h"

namespace orvik::model {
class ILootHelper;
class IProgressProfile;
class IUserProfile;
}  // namespace orvik::model

namespace orvik::core {

// Which main levels the player may switch to, and whether the first ascension is worth hinting at.
class GameplayHelper final : public model::IGameplayHelper, public framework::IDependent {
 public:
  // Inactive souls that make the first ascension worth a glowing shortcut.
  static constexpr int AscendHintSouls = 50;

  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::ILootHelper, LootHelper);

  bool CanSwitchToMainCaveLevel(int targetLevel) const override;
  bool ShouldShowAscendHint() const override;
};

}  // namespace orvik::core
