/*
 * Produces a repeatable number sequence from a seed, using 55 working slots of state. The
 * constructor fills and mixes the slots, and then each draw goes through Sample, which subtracts
 * one slot from another and stores the result back. The doubles, floats and ranged integers each
 * consume one sample, so the order and number of calls decide what later callers get.
 */
#include "model/formulas/seeded_random.h"

#include <cstdlib>

namespace orvik::model {
namespace {

constexpr std::int32_t kSeed = 161803398;

// Differences of two values below the modulus never overflow, but the seed's own term can.
std::int32_t Wrap(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

}  // namespace

SeededRandom::SeededRandom(std::int32_t seed) {
  // The absolute value of INT32_MIN does not fit in 32 bits, so it is replaced; seeds 5 and -5
  // give the same sequence.
  const std::int32_t t = seed == INT32_MIN ? kModulus : std::abs(seed);
  std::int32_t mj = Wrap(static_cast<std::int64_t>(kSeed) - t);
  _state[55] = mj;
  std::int32_t mk = 1;
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so the steps 21, 42, 8 and so on fill slots 1 to 54 once each;
    // slot 0 stays unused.
    const int ii = (21 * i) % 55;
    _state[ii] = mk;
    mk = Wrap(static_cast<std::int64_t>(mj) - mk);
    if (mk < 0) mk = Wrap(static_cast<std::int64_t>(mk) + kModulus);
    mj = _state[ii];
  }
  for (int round = 0; round < 4; ++round) {
    for (int i = 1; i < 56; ++i) {
      // The partner index stays in 1 to 55: i = 24 reads slot 55 and i = 25 reads slot 1.
      _state[i] = Wrap(static_cast<std::int64_t>(_state[i]) - _state[1 + (i + 30) % 55]);
      if (_state[i] < 0) _state[i] = Wrap(static_cast<std::int64_t>(_state[i]) + kModulus);
    }
  }
  _next = 0;
  _nextp = 21;
}

std::int32_t SeededRandom::Sample() {
  if (++_next >= 56) _next = 1;
  if (++_nextp >= 56) _nextp = 1;
  std::int32_t v = Wrap(static_cast<std::int64_t>(_state[_next]) - _state[_nextp]);
  // Keeps the sample below the modulus, and so NextDouble below 1.
  if (v == kModulus) --v;
  if (v < 0) v = Wrap(static_cast<std::int64_t>(v) + kModulus);
  _state[_next] = v;
  return v;
}

double SeededRandom::NextDouble() { return Sample() * (1.0 / kModulus); }

float SeededRandom::NextFloat() { return static_cast<float>(NextDouble()); }

std::int32_t SeededRandom::Next(std::int32_t max) { return static_cast<std::int32_t>(NextDouble() * max); }

std::int32_t SeededRandom::Next(std::int32_t lower, std::int32_t upper) {
  // The span is taken in 64 bits because upper - lower can exceed 32. The product is truncated
  // before lower is added: for -5 to 5 and a draw of 0.25, 2.5 becomes 2 and the result is -3.
  const auto span = static_cast<std::int64_t>(upper) - lower;
  return static_cast<std::int32_t>(lower +
                                   static_cast<std::int64_t>(NextDouble() * static_cast<double>(span)));
}

}  // namespace orvik::model
