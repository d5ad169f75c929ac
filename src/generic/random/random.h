// A uniform pseudo-random generator, the one shared generator of the game, and the weighted and
// uniform draws made from either.
#pragma once

#include <cstdint>
#include <random>
#include <string_view>

namespace orvik::generic {

// A seeded generator whose draws are fixed by its seed on every platform.
class Random {
 public:
  // Seeded from a time-varying source.
  Random();
  explicit Random(uint64_t seed) : _engine(seed) {}

  // 0 to 2147483646.
  int32_t Next() { return static_cast<int32_t>(NextDouble() * 2147483647.0); }
  // lo to hi - 1; lo when they are equal. Throws ArgumentError when lo is above hi.
  int32_t Next(int32_t lo, int32_t hi);
  // At least 0 and below 1.
  double NextDouble() { return static_cast<double>(_engine() >> 11) * 0x1.0p-53; }

 private:
  std::mt19937_64 _engine;
};

// The seed that a text always gives, on every platform and in every launch: the 64-bit FNV-1a digest
// of its bytes. What is drawn for one person from his id is the same each time.
uint64_t SeedOf(std::string_view text);

// The shared generator and the draws that use it. Main thread only.
namespace random_utils {

Random& Shared();
// Replaces the shared generator by one seeded with `seed`, for reproducible runs.
void SetSeed(uint64_t seed);

int32_t Next();
// The next integer modulo `max`; the next integer itself for 0.
int32_t Next(int32_t max);
// A value in [0, count) other than `current`; for count of at least 2.
int32_t Next(int32_t count, int32_t current);
// Below 1, also where the double would round up to 1 as a float.
float NextFloat();
float NextFloat(float range);
int32_t Range(int32_t min, int32_t max);
// min + trunc(draw * (max - min)), kept below max; `min` when the two are equal.
int64_t Range(int64_t min, int64_t max);
float Range(float min, float max);
// True when `probability` is at least the next float draw.
bool CheckProbability(float probability);

}  // namespace random_utils
}  // namespace orvik::generic
