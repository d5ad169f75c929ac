// How elite a battle card is in the current siege and labyrinth periods, and the bonus that gives.
#pragma once

#include <cstdint>

#include "config/sieges/boss_siege_config.h"

namespace orvik::model {

struct EliteData {
  config::BossSiegeEliteLevel siege = config::BossSiegeEliteLevel::None;
  config::BossSiegeEliteLevel labyrinth = config::BossSiegeEliteLevel::None;

  static constexpr EliteData Default() { return {}; }
  std::int32_t siegeBonus() const { return config::ToBonus(siege); }
  std::int32_t labyrinthBonus() const { return config::ToBonus(labyrinth); }
  friend bool operator==(const EliteData&, const EliteData&) = default;
};

class IHeroesEliteHelper {
 public:
  virtual ~IHeroesEliteHelper() = default;
  // A period id of 0 means that no period of that kind runs.
  virtual EliteData Calculate(std::int32_t battlerId, std::int32_t siegeId,
                              std::int32_t labyrinthId) const = 0;
};

}  // namespace orvik::model
