#pragma once

#include <cstdint>
#include <initializer_list>

#include "generic/enums/enums.h"
#include "model/gameplay/game_mode.h"

namespace orvik::ui {

// The HUD's grouping of the game modes: which blocks of the HUD a fight shows.
ORVIK_ENUM(VisualGameMode, std::int32_t, None = 0, Clicker = 1, PVP = 2, RatingBoss = 3)

namespace game_mode_extensions {

inline VisualGameMode ToVisualMode(model::GameMode mode) {
  switch (mode) {
    case model::GameMode::Clicker:
    case model::GameMode::Custom:
      return VisualGameMode::Clicker;
    case model::GameMode::PVP:
    case model::GameMode::Arena:
      return VisualGameMode::PVP;
    case model::GameMode::RatingBoss:
      return VisualGameMode::RatingBoss;
    default:
      return VisualGameMode::None;
  }
}

inline bool IsOneOf(VisualGameMode mode, std::initializer_list<VisualGameMode> modes) {
  for (VisualGameMode m : modes)
    if (m == mode) return true;
  return false;
}

}  // namespace game_mode_extensions

}  // namespace orvik::ui
