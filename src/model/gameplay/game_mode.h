#pragma once

#include <cstdint>

#include "generic/enums/enums.h"

namespace orvik::model {

// The kind of fight the gameplay controller is playing.
ORVIK_ENUM(GameMode, std::int32_t, Undefined = 0, Clicker = 1, PVP = 2, DailyBoss = 3, Custom = 4, Arena = 5,
           RatingBoss = 6)

}  // namespace orvik::model
