// The battle's random generator, written out so that a battle fought again from its seed gives the
// same draws on every build: SplitMix64, one 64-bit word of state.
#pragma once

#include <cstdint>
#include <string_view>

namespace orvik::local_server::battle {

class BattleRandom {
 public:
  explicit BattleRandom(std::uint64_t state = 0) : _state(state) {}

  std::uint64_t Next() {
    _state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = _state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A draw from 0 to bound - 1 (0 for a bound below 1): the high 32 bits scaled by the bound.
  std::int32_t Below(std::int32_t bound) {
    if (bound < 1) return 0;
    return static_cast<std::int32_t>(((Next() >> 32) * static_cast<std::uint64_t>(bound)) >> 32);
  }
  // True with the given chance in percent; one draw whatever the chance, so the order of draws never
  // depends on the values.
  bool Percent(std::int32_t chance) { return Below(100) < chance; }

  std::uint64_t State() const { return _state; }

 private:
  std::uint64_t _state;
};

// The seed of a battle from its id: the FNV-1a digest of the id's bytes.
inline std::uint64_t SeedFromBattleId(std::string_view id) {
  std::uint64_t hash = 0xCBF29CE484222325ull;
  for (char c : id) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001B3ull;
  }
  return hash;
}

}  // namespace orvik::local_server::battle
