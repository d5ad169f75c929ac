#pragma once

#include <cstdint>

#include "generic/enums/enums.h"

namespace orvik::features::battler {

// Which of a battle card's two states: the one shown now, or the one at the end of the step played.
ORVIK_ENUM(SnapshotType, std::int32_t, Animated = 0, Target = 1)

}  // namespace orvik::features::battler
