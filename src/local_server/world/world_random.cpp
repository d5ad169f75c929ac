#include "local_server/world/world_random.h"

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
  _state += 0x9e3779b97f4a7c15ull;
  return value;
}

std::int64_t WorldRandom::Range(std::int64_t low, std::int64_t high) {
  if (high <= low) {
    Next();  // the draw is taken all the same, so that later draws do not shift
    return low;
  }
  auto span = static_cast<std::uint64_t>(high - low) + 1;
  return low + static_cast<std::int64_t>(Next() % span);
}

bool WorldRandom::Chance(int percent) { return Range(0, 99) < percent; }

}  // namespace orvik::local_server::world
