#pragma once

#include <cstdint>

#include "generic/enums/enums.h"

namespace orvik::model {

// How a versus fight ended, or that it has not.
ORVIK_ENUM(VersusOutcome, std::int32_t, Undefined = 0, Victory = 1, Defeat = 2, PlayerLeft = 3,
           PlayerSurrendered = 4, NotYetStarted = 5, Draw = 6)

}  // namespace orvik::model
