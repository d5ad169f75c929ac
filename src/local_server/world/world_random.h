// The world's deterministic draws: SplitMix64 over a key made of the world's seed and what is drawn
// for, so that a bot or clan is the same on every request and after every restart.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

namespace orvik::local_server::world {

// One SplitMix64 step: adds the golden-ratio increment and mixes the sum.
std::uint64_t Mix(std::uint64_t value);
// The key of a thing of the world: the seed and the parts that name it, folded in order with Mix.
std::uint64_t KeyOf(std::uint64_t seed, std::initializer_list<std::uint64_t> parts);

// A stream of draws from one key, taken in a fixed order by whoever reads it.
class WorldRandom {
 public:
  explicit WorldRandom(std::uint64_t key) : _state(key) {}
  std::uint64_t Next();
  // A whole number in [low, high], both included; low when high is not above it.
  std::int64_t Range(std::int64_t low, std::int64_t high);
  // True with the chance of `percent` in a hundred.
  bool Chance(int percent);
  template <typename T>
  const T& Pick(std::span<const T> items) {
    return items[static_cast<std::size_t>(Range(0, static_cast<std::int64_t>(items.size()) - 1))];
  }

 private:
  std::uint64_t _state;
};

}  // namespace orvik::local_server::world
