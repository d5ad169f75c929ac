/*
 * Both amounts start from the truncated gold of one obstacle and are truncated again at the end,
 * so a fraction of a coin lost on the obstacle is lost 3000 times over.
 */
#include "model/formulas/gold_packs.h"

#include "model/formulas/core_math.h"

namespace orvik::model::gold_packs {

generic::Quad Gold(generic::Quad modificator, std::int32_t level, generic::Quad multiplier) {
  const generic::Quad obstacle = core_math::ObstacleHP2Gold(core_math::Level2ObstacleHP(level));
  return generic::Quad::Truncate(modificator * obstacle * generic::Quad(kObstacles) * multiplier);
}

generic::Quad RewardGold(std::int64_t amount, std::int32_t level) {
  // Amounts above 2^24 may already be rounded by the cast to float.
  const float share = static_cast<float>(amount) * 0.1F;
  const generic::Quad obstacle = core_math::ObstacleHP2Gold(core_math::Level2ObstacleHP(level));
  return generic::Quad::Truncate(generic::Quad(static_cast<double>(share)) * obstacle *
                                 generic::Quad(kObstacles));
}

}  // namespace orvik::model::gold_packs
