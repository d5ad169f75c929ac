/*
 * Implements seeding, bounded draws and the shared generator behind random_utils. The shared
 * generator is created on first use with a time seed, unless SetSeed has installed a seeded one
 * before. The free functions draw from it, so each call advances the same sequence and the order
 * of calls decides the results under a fixed seed.
 */
#include "generic/random/random.h"

#include <chrono>
#include <cmath>
#include <memory>

#include "generic/debug/errors.h"

namespace orvik::generic {
namespace {

uint64_t TimeSeed() {
  static uint64_t counter = 0;
  auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  // The counter makes seeds differ even when two calls read the same clock value.
  return now ^ (0x9E3779B97F4A7C15ull * ++counter);
}

std::unique_ptr<Random>& SharedSlot() {
  static std::unique_ptr<Random> shared;
  return shared;
}

}  // namespace

Random::Random() : _engine(TimeSeed()) {}

uint64_t SeedOf(std::string_view text) {
  uint64_t digest = 0xcbf29ce484222325ull;
  // Bytes are taken as unsigned, so those above 127 give the same digest whether or not char is
  // signed.
  for (unsigned char c : text) digest = (digest ^ c) * 0x100000001b3ull;
  return digest;
}

int32_t Random::Next(int32_t lo, int32_t hi) {
  if (lo > hi) throw ArgumentError("lo", "'lo' cannot be greater than 'hi'.");
  // The span can need 33 bits, hence the 64-bit subtraction. The offset is truncated before lo is
  // added: for -3 to 2 and a draw of 0.5, 2.5 becomes 2 and the result is -1.
  const auto span = static_cast<int64_t>(hi) - lo;
  return static_cast<int32_t>(lo + static_cast<int64_t>(NextDouble() * static_cast<double>(span)));
}

namespace random_utils {

Random& Shared() {
  std::unique_ptr<Random>& slot = SharedSlot();
  if (!slot) slot = std::make_unique<Random>();
  return *slot;
}

// Destroys the previous generator, so a reference obtained earlier from Shared must not be used
// afterwards.
void SetSeed(uint64_t seed) { SharedSlot() = std::make_unique<Random>(seed); }

int32_t Next() { return Shared().Next(); }

int32_t Next(int32_t max) {
  int32_t value = Shared().Next();
  return max == 0 ? value : value % max;
}

int32_t Next(int32_t count, int32_t current) {
  // Draws from one value fewer and steps over current: for count 4 and current 1, the draws 0, 1,
  // 2 become 0, 2, 3. A count of 1 would pass 0, which returns an unbounded integer.
  int32_t a = Next(count - 1);
  return a >= current ? a + 1 : a;
}

float NextFloat() {
  auto value = static_cast<float>(Shared().NextDouble());
  // A double just below 1 rounds to 1 as a float; the draw must stay below it.
  return value < 1.0f ? value : std::nextafter(1.0f, 0.0f);
}

float NextFloat(float range) { return NextFloat() * range; }

int32_t Range(int32_t min, int32_t max) { return Shared().Next(min, max); }

int64_t Range(int64_t min, int64_t max) {
  if (min == max) return min;
  // The span wraps as a signed value would, and the sum wraps too.
  const auto span = static_cast<int64_t>(static_cast<uint64_t>(max) - static_cast<uint64_t>(min));
  const double offset = std::trunc(Shared().NextDouble() * static_cast<double>(span));
  // Converting a double outside the 64-bit range is undefined, so both ends are handled before the
  // cast.
  const auto step = offset >= 9.2233720368547758e18    ? INT64_MAX
                    : offset <= -9.2233720368547758e18 ? INT64_MIN
                                                       : static_cast<int64_t>(offset);
  const auto x = static_cast<int64_t>(static_cast<uint64_t>(min) + static_cast<uint64_t>(step));
  return x < max ? x : max - 1;
}

float Range(float min, float max) { return (max - min) * NextFloat() + min; }

// Draws stay below 1, so a probability of 1 always succeeds and a negative one never does.
bool CheckProbability(float probability) { return probability >= NextFloat(); }

}  // namespace random_utils
}  // namespace orvik::generic
