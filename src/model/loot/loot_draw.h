// The seeded draws of a loot roll: each draw of a range wider than one takes the next number of the
// seed's sequence, so the server and the client open a pack alike.
#pragma once

#include <cstdint>
#include <optional>

#include "generic/random/random_sequence.h"

namespace orvik::model {

class LootDraw {
 public:
  LootDraw(std::int32_t seed, std::int32_t generation) : _sequence(seed), _generation(generation) {}

  // min when max - min is at most 1; otherwise a value in [min, max), and the counter moves on.
  std::int32_t operator()(std::int32_t min, std::int32_t max) {
    return NextRandomRange(&_sequence, min, max, _generation);
  }
  std::int32_t Generation() const { return _generation; }

  // The same rule on a given sequence and counter; min without a sequence.
  static std::int32_t NextRandomRange(const generic::RandomSequence* sequence, std::int32_t min,
                                      std::int32_t max, std::int32_t& generation);

 private:
  generic::RandomSequence _sequence;
  std::int32_t _generation;
};

}  // namespace orvik::model
