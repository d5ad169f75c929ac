#pragma once

#include <cstdint>

#include "generic/enums/enums.h"

namespace orvik::model {

// The realm activities that open at a date of the realm's settings.
ORVIK_ENUM(ActivityType, std::int32_t, None = 0, Events = 1, Leagues = 2, Sieges = 3, ClanMines = 4,
           RoyalHunt = 5, Labyrinth = 6)

}  // namespace orvik::model
