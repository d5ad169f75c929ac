#pragma once

#include <cstdint>

#include "generic/enums/enums.h"

namespace orvik::model {

// The number of levels one press of a hero's upgrade button asks for.
ORVIK_ENUM(HeroUpgradeStep, std::int32_t, Undefined = 0, One = 1, Ten = 10, TwentyFive = 25, Hundred = 100,
           Automax = 1073741821, Maximum = 1073741822, NextAbility = 1073741823)

}  // namespace orvik::model
