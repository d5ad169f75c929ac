// Whether an obstacle has been beaten.
#pragma once

#include "model/obstacles/obstacle.h"

namespace orvik::model::ObstacleExtensions {

// Dead at zero health or below.
inline bool IsDead(const IObstacle& obstacle) { return obstacle.Health() <= generic::Quad::Zero; }

}  // namespace orvik::model::ObstacleExtensions
