// The enumerations that the builder's configuration and nearly every module share.
#pragma once

#include <cstdint>

#include "generic/enums/enums.h"

namespace orvik::idle_builder {

ORVIK_ENUM(RhProductionType, std::int32_t, None = 0, Center = 1, Base = 2, House = 3, Bonus_spd = 4,
           Eatery = 5, Hunting = 6, Bonus_med = 7, Kitchen = 8)

ORVIK_ENUM(RhWeatherType, std::int32_t, Quiet = 0, Moderate = 1, Heavy = 2)

ORVIK_ENUM(RhFurnitureE10BonusType, std::int32_t, None = 0, Slot = 1, Modifier = 2)

ORVIK_ENUM(RhActivityType, std::int32_t, None = 0, Sleep = 1, Work = 2, Meal = 3)

// The bonus a piece of furniture carries at every tenth level: worker slots, or a percentage.
struct RhFurnitureE10Bonus {
  RhFurnitureE10BonusType Type = RhFurnitureE10BonusType::None;
  std::int32_t Value = 0;
  friend bool operator==(const RhFurnitureE10Bonus&, const RhFurnitureE10Bonus&) = default;
};

}  // namespace orvik::idle_builder
