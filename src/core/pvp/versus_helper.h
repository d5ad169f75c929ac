// The hit points of an opponent measured against the player's own damage, without the bonuses of
// running abilities and idle artifacts, and the critical-chance cap that goes with them.
#pragma once

#include "framework/container/dependent.h"
#include "generic/numbers/quad.h"
#include "model/pvp/versus.h"

namespace orvik::config {
class IPVPConfig;
}  // namespace orvik::config

namespace orvik::model {
class IClickerStats;
class IInfluenceController;
class IRandomGenerator;
struct StatisticsProfile;
}  // namespace orvik::model

namespace orvik::core {

class VersusHelper final : public model::IVersusHelper, public framework::IDependent {
 public:
  DEPENDENCY(model::StatisticsProfile, StatisticsProfile);
  DEPENDENCY(model::IClickerStats, Stats);
  DEPENDENCY(config::IPVPConfig, PVPConfig);
  DEPENDENCY(model::IRandomGenerator, RandomGenerator);
  DEPENDENCY(model::IInfluenceController, InfluenceController);

  // The player's stats as a versus fight measures them.
  struct CleanStats {
    generic::Quad DPS;
    generic::Quad ClickDamage;
    generic::Quad CritChance;
    generic::Quad CritMultiplier;
    generic::Quad PVPMultiplier;
  };

  generic::Quad GetVersusObstacleHPByDamage(float& critChanceCap) override;
  CleanStats GetStatsForVersusCalculation() const;

  // a + (b - a) x t, t held to 0..1.
  static float Lerp(float a, float b, float t);
  // The bonus of an ability used `count` times: 1 below one use, else ln(n) x k - c / (n + 1) + c
  // held to 1..top.
  static double AbilityFactor(double count, double k, double c, double top);
};

}  // namespace orvik::core
