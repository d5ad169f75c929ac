// The state and parameters of an idle-progress simulation: what the player earned while away.
#pragma once

#include <cstdint>
#include <map>

#include "config/enumerations/enumerations.h"
#include "generic/numbers/quad.h"

namespace orvik::core::idle {

using generic::Quad;

// How the simulated player fights: damage by element and the times between fights.
struct CParams {
  std::map<config::Element, Quad> dps;
  double bossTimer = 1;
  std::int32_t mobsCountReduction = 0;
  std::int32_t mobsBaseCount = 0;
  bool isTimeWarp = false;
  double transitionTime = 1.2;
  double levelTime = 2;

  // The damage against an element; 0 when the player has none for it.
  Quad GetDps(config::Element element) const;
};

// How the simulated obstacles are made.
struct OParams {
  double primalProbability = 0;
  double chestProbability = 0;
  Quad bossHpMult = Quad(1);
  Quad chestHpMult = Quad(1);
};

// The simulated state, changed in place as time is spent.
struct Progress {
  double seconds = 0;
  Quad gold;
  std::int64_t souls = 0;
  Quad mobs;
  Quad bosses;
  Quad chests;
  bool autoAdvance = true;
  double dpsBonus = 1;
  double goldBonus = 1;
  double dpsTimeLeft = 0;
  double goldTimeLeft = 0;
  std::int32_t level = 0;
  std::int32_t maxLevel = 0;
  // The last mob killed on the level; -1 before the first.
  std::int32_t mobNumber = -1;

  // The seconds until the next change: the end of the span, or an earlier bonus expiry.
  double GetInterval(bool isTimeWarp) const;
  // Spends seconds; unless time is warped the bonuses run down, and one that ends returns to 1.
  void Reduce(double sec, bool isTimeWarp);

  friend bool operator==(const Progress&, const Progress&) = default;
};

}  // namespace orvik::core::idle
