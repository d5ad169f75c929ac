// The subtractive lagged generator whose draws every party reproduces from a 32-bit seed: a player's
// special mobs and a loot pack's content are fixed functions of a stored seed.
#pragma once

#include <array>
#include <cstdint>

namespace orvik::model {

class SeededRandom {
 public:
  explicit SeededRandom(std::int32_t seed);

  // A raw sample in [0, 2147483647).
  std::int32_t Sample();
  // sample / 2147483647, in [0, 1).
  double NextDouble();
  // NextDouble narrowed to single precision.
  float NextFloat();
  // An integer in [0, max).
  std::int32_t Next(std::int32_t max);
  // lower plus trunc(NextDouble() * (upper - lower)).
  std::int32_t Next(std::int32_t lower, std::int32_t upper);

 private:
  static constexpr std::int32_t kModulus = 2147483647;
  std::array<std::int32_t, 56> _state{};
  std::int32_t _next = 0;
  std::int32_t _nextp = 21;
};

}  // namespace orvik::model
