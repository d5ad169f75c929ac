// The world's deterministic draws: SplitMix64 over a key made of the world's seed and what is drawn
// for, so that a bot or clan is the same on every request and after every restart.
#pragma once

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <utility>
#include <vector>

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
  // At least 0 and below 1: the draw's top 53 bits.
  double Unit();
  // The position of a weighted item: d is drawn in [0, total) and the first item whose running sum
  // of weights is above d is taken, so an item of weight 0 or below is never chosen; -1, without a
  // draw, when the weights add up to nothing.
  std::int64_t Weighted(std::span<const std::int64_t> weights);
  // The items in a drawn order: from the last place to the second, each swapped with a place drawn
  // at or before it.
  template <typename T>
  void Shuffle(std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i)
      std::swap(items[i - 1], items[static_cast<std::size_t>(Range(0, static_cast<std::int64_t>(i) - 1))]);
  }
  template <typename T>
  const T& Pick(std::span<const T> items) {
    return items[static_cast<std::size_t>(Range(0, static_cast<std::int64_t>(items.size()) - 1))];
  }

 private:
  std::uint64_t _state;
};

// The server's draws that no thing of the world keys: what a pack or a chest gives, whether a craft
// succeeds, the artifacts offered, a private room's key. Each request takes a stream of its own,
// keyed by the server's draw seed and the number of streams taken before it, so that two servers of
// one seed answer one series of requests with the same draws.
class ServerDraws {
 public:
  // Without a seed, a fresh one from the machine's entropy, as a live server's must be.
  explicit ServerDraws(std::optional<std::uint64_t> seed);
  WorldRandom Stream();

 private:
  std::uint64_t _seed;
  std::atomic<std::uint64_t> _taken{0};
};

}  // namespace orvik::local_server::world
