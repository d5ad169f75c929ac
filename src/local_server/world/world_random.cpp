/*
 * Turns seeds into repeatable streams of numbers: KeyOf folds a seed and its parts into a key, and
 * WorldRandom steps from that key, its other draws all resting on Next. ServerDraws hands out one
 * numbered stream per call.
 */
#include "local_server/world/world_random.h"

#include <random>

namespace orvik::local_server::world {

std::uint64_t Mix(std::uint64_t value) {
  std::uint64_t z = value + 0x9e3779b97f4a7c15ull;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

std::uint64_t KeyOf(std::uint64_t seed, std::initializer_list<std::uint64_t> parts) {
  std::uint64_t key = Mix(seed);
  for (std::uint64_t part : parts) key = Mix(key ^ part);
  return key;
}

std::uint64_t WorldRandom::Next() {
  std::uint64_t value = Mix(_state);
  // Mix adds the same increment to its own copy, so the state must advance here for the next draw
  // to differ.
  _state += 0x9e3779b97f4a7c15ull;
  return value;
}

std::int64_t WorldRandom::Range(std::int64_t low, std::int64_t high) {
  if (high <= low) {
    Next();  // the draw is taken all the same, so that later draws do not shift
    return low;
  }
  // Both ends count: Range(5, 7) has a span of 3, and a draw of 10 gives 5 + 10 % 3 = 6.
  auto span = static_cast<std::uint64_t>(high - low) + 1;
  return low + static_cast<std::int64_t>(Next() % span);
}

bool WorldRandom::Chance(int percent) { return Range(0, 99) < percent; }

double WorldRandom::Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

std::int64_t WorldRandom::Weighted(std::span<const std::int64_t> weights) {
  std::int64_t total = 0;
  for (std::int64_t weight : weights) total += weight > 0 ? weight : 0;
  if (total <= 0) return -1;
  // With weights 3, 0, 2, d runs from 0 to 4; d = 3 passes the sums 3 and 3 and stops at 5,
  // position 2.
  const std::int64_t d = Range(0, total - 1);
  std::int64_t sum = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    sum += weights[i] > 0 ? weights[i] : 0;
    if (sum > d) return static_cast<std::int64_t>(i);
  }
  return static_cast<std::int64_t>(weights.size()) - 1;
}

namespace {
std::uint64_t FreshSeed() {
  std::random_device device;
  return (std::uint64_t{device()} << 32) ^ device();
}
}  // namespace

ServerDraws::ServerDraws(std::optional<std::uint64_t> seed) : _seed(seed ? *seed : FreshSeed()) {}

// The atomic count gives simultaneous callers different streams.
WorldRandom ServerDraws::Stream() { return WorldRandom(KeyOf(_seed, {_taken.fetch_add(1)})); }

}  // namespace orvik::local_server::world
