// The level-to-value rule of furniture modifiers: exact values, then a linear ramp, then steps
// that shrink towards a cap, computed once per level as they are asked for.
#pragma once

#include <cstdint>
#include <vector>

namespace orvik::idle_builder {

class RhModifierCalcRuleConfig {
 public:
  RhModifierCalcRuleConfig(std::int64_t id, std::vector<double> exactValues, double mid, double dx,
                           double max, double cap, double k);

  std::int64_t Id() const { return _id; }
  std::int32_t MaxReachedAtLvl() const { return _maxReachedAtLvl; }

  // The value for a level; level 0 (or below) is the neutral multiplier 1.
  double GetModifierValue(std::int32_t entityLevel) const;
  // One step beyond the ramp from the previous level's value.
  double GetFormulaVal(double prevDx, std::int64_t lvl) const;

 private:
  std::int64_t _id;
  std::vector<double> _exactValues;
  double _mid;
  double _dx;
  double _max;
  double _cap;
  double _k;
  std::int32_t _maxReachedAtLvl;
  mutable std::vector<double> _formulaValuesCache;
};

}  // namespace orvik::idle_builder
