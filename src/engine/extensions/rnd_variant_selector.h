#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "generic/debug/errors.h"

namespace orvik::engine {

// Hands out variants in random order, each equally often, never the same draw rank twice in a row.
template <class T>
class RndVariantSelector {
 public:
  // At least one variant: with none, no variant could ever be handed out.
  explicit RndVariantSelector(std::vector<T> variants) : _rnd(std::random_device{}()) {
    if (variants.empty())
      throw generic::ArgumentError("variants", "RndVariantSelector needs at least one variant");
    for (T& variant : variants) _variants.emplace_back(0, std::move(variant));
  }

  const T& Get() {
    std::int32_t eligible = CountEligible();
    while (eligible == 0) {
      ++_lower;
      eligible = CountEligible();
    }
    std::uniform_int_distribution<std::int32_t> draw(1, eligible);
    std::int32_t rank = draw(_rnd);
    while (eligible > 1 && rank == _prev) rank = draw(_rnd);
    _prev = rank;
    for (auto& [count, variant] : _variants) {
      if (count <= _lower && --rank == 0) {
        ++count;
        return variant;
      }
    }
    return _variants.front().second;  // not reached: the rank is among the eligible
  }

 private:
  std::int32_t CountEligible() const {
    std::int32_t n = 0;
    for (const auto& [count, variant] : _variants) n += count <= _lower ? 1 : 0;
    return n;
  }

  std::mt19937 _rnd;
  std::vector<std::pair<std::int32_t, T>> _variants;
  std::int32_t _lower = 0;
  std::int32_t _prev = 0;
};

}  // namespace orvik::engine
