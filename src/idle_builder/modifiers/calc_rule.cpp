/*
 * Maps an entity level to a modifier value in stages: listed exact values, a straight climb from
 * mid towards max, then shrinking steps up to the cap. The constructor fixes where the climb ends,
 * and lookups extend a cache of the last stage as higher levels are asked for.
 */
#include "idle_builder/modifiers/calc_rule.h"

#include <algorithm>
#include <cmath>

namespace orvik::idle_builder {

RhModifierCalcRuleConfig::RhModifierCalcRuleConfig(std::int64_t id, std::vector<double> exactValues,
                                                   double mid, double dx, double max, double cap, double k)
    : _id(id), _exactValues(std::move(exactValues)), _mid(mid), _dx(dx), _max(max), _cap(cap), _k(k) {
  auto n = static_cast<std::int64_t>(_exactValues.size());
  double steps = _dx != 0 ? std::trunc((_max - _mid) / _dx) : 0.0;
  if (!std::isfinite(steps)) steps = 0;
  steps = std::clamp(steps, -1e9, 1e9);
  // With 2 exact values, mid 1.5, dx 0.25 and max 2.0 there are 2 steps, so the climb ends at
  // level 5. The clamp above keeps the sum within 32 bits.
  _maxReachedAtLvl = static_cast<std::int32_t>(n + static_cast<std::int64_t>(steps) + 1);
  if (_max < _cap) _formulaValuesCache.push_back(std::min(_cap, _max + _dx));
}

double RhModifierCalcRuleConfig::GetFormulaVal(double prevDx, std::int64_t lvl) const {
  return std::min(_cap, prevDx + _dx / (_k * static_cast<double>(lvl - _maxReachedAtLvl - 1) + 1));
}

double RhModifierCalcRuleConfig::GetModifierValue(std::int32_t entityLevel) const {
  auto n = static_cast<std::int32_t>(_exactValues.size());
  if (entityLevel <= 0) return 1.0;
  if (entityLevel <= n) return _exactValues[static_cast<std::size_t>(entityLevel - 1)];
  if (entityLevel == n + 1) return _mid;
  if (entityLevel <= _maxReachedAtLvl) return _mid + _dx * (entityLevel - n - 1);
  // The cache is seeded only when max is below the cap, so this return has to come before the
  // cache is read.
  if (_cap <= _max) return _cap;
  auto index = static_cast<std::size_t>(entityLevel - _maxReachedAtLvl - 1);
  if (index < _formulaValuesCache.size()) return _formulaValuesCache[index];
  if (_formulaValuesCache.back() >= _cap) return _cap;
  // Each value builds on the one before, so the gaps are filled in order. Continuing the example
  // with cap 3 and k 1, level 6 is 2.25 and level 7 is 2.25 + 0.25 / 2 = 2.375.
  for (std::size_t i = _formulaValuesCache.size();; ++i) {
    double entry = std::min(_cap, _formulaValuesCache[i - 1] + _dx / (_k * static_cast<double>(i) + 1));
    if (entry >= _cap) {
      _formulaValuesCache.push_back(_cap);
      return _cap;
    }
    _formulaValuesCache.push_back(entry);
    if (i == index) return entry;
  }
}

}  // namespace orvik::idle_builder
