// Answers how elite a battle card is in the current siege and labyrinth periods; holds no state.
#pragma once

#include "framework/container/dependent.h"
#include "model/heroes/heroes_elite.h"

namespace orvik::config {
class IBossSiegeConfig;
class IGlobalConfig;
class ILabyrinthConfig;
}  // namespace orvik::config
namespace orvik::model {
class ILootHelper;
class IRealmsController;
class IUserProfile;
}  // namespace orvik::model

namespace orvik::core {

class HeroesEliteHelper final : public model::IHeroesEliteHelper, public framework::IDependent {
 public:
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);
  DEPENDENCY(config::ILabyrinthConfig, LabyrinthConfig);
  DEPENDENCY(config::IBossSiegeConfig, BossSiegeConfig);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::IUserProfile, UserProfile);

  model::EliteData Calculate(std::int32_t battlerId, std::int32_t siegeId,
                             std::int32_t labyrinthId) const override;
};

}  // namespace orvik::core
