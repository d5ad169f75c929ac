#pragma once

#include "framework/container/dependent.h"
#include "model/gameplay/scene_controller.h"

namespace orvik::model {
class IProgressProfile;
}

namespace orvik::core {

// Which main levels the player may switch to: those reached in the run.
class GameplayHelper final : public model::IGameplayHelper, public framework::IDependent {
 public:
  DEPENDENCY(model::IProgressProfile, ProgressProfile);

  bool CanSwitchToMainCaveLevel(int targetLevel) const override;
};

}  // namespace orvik::core
