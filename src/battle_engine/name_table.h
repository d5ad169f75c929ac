#pragma once
// A lookup from text to an enumeration value, built once from the member names.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "battle_engine/errors.h"

namespace orvik::battle_engine {

struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

template <typename E>
class NameTable {
 public:
  // Adds a key; a strict table refuses a key it already holds.
  void Add(std::string key, E value, bool strict) {
    auto [it, added] = _map.try_emplace(std::move(key), value);
    if (!added) {
      if (strict) throw KeyError("An item with the same key has already been added: " + it->first);
      it->second = value;
    }
  }
  const E* Find(std::string_view key) const {
    auto it = _map.find(key);
    return it == _map.end() ? nullptr : &it->second;
  }

 private:
  std::unordered_map<std::string, E, TextHash, std::equal_to<>> _map;
};

}  // namespace orvik::battle_engine
