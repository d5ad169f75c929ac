// The steps of the idle simulation on one obstacle: a normal kill, or a boss fight against its timer.
#pragma once

#include <cstdint>

#include "core/idle/idle_progress.h"
#include "model/obstacles/obstacle.h"

namespace orvik::core::idle {

// An obstacle as the simulation sees it.
struct SimObstacle {
  Quad hp = Quad(1);
  Quad gold = Quad(1);
  std::int32_t souls = 0;
  std::int32_t armor = 0;
  model::ObstacleType type = model::ObstacleType::Mob;
  config::Element element = config::Element::Neutral;
};

// Kills one obstacle of a normal level and moves on to the next mob or level; false once time is up.
bool CalculateNormalLevel(const SimObstacle& obstacle, Quad dps, Progress& progress, const CParams& cprms);

// Fights a boss against its timer: a kill moves on, a failure stops advancing; false once time is up.
bool CalculateBossLevel(const SimObstacle& obstacle, Quad dps, Progress& progress, const CParams& cprms);

}  // namespace orvik::core::idle
