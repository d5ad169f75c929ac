// Adding to a map that refuses a repeated key, as config objects fill their look-ups: a repeated key
// stops the configure run.
#pragma once

#include <string>
#include <utility>

#include "generic/debug/errors.h"
#include "generic/enums/enums.h"

namespace orvik::config {

template <class Key>
[[noreturn]] void ThrowDuplicateKey(const Key& key) {
  std::string text;
  if constexpr (generic::NamedEnum<Key>) {
    text = generic::EnumToString(key);
  } else if constexpr (requires { std::to_string(key); }) {
    text = std::to_string(key);
  } else if constexpr (requires { key.ToString(); }) {
    text = key.ToString();
  } else {
    text = std::string(key);
  }
  throw generic::ArgumentError("key", "An item with the same key has already been added. Key: " + text);
}

// Works with the standard maps and with OrderedMap.
template <class Map, class Key, class Value>
void AddUnique(Map& map, const Key& key, Value&& value) {
  if constexpr (requires { map.TryAdd(key, std::forward<Value>(value)); }) {
    if (!map.TryAdd(key, std::forward<Value>(value))) ThrowDuplicateKey(key);
  } else {
    if (!map.emplace(key, std::forward<Value>(value)).second) ThrowDuplicateKey(key);
  }
}

}  // namespace orvik::config
