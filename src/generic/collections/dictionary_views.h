// Read-only views over dictionaries that others own: a plain view, a view that looks up missing
// keys under alternative names, and a view that joins two dictionaries. None copies anything;
// changes by the owners show through at once, and none offers a way to change the data.
#pragma once

#include <algorithm>
#include <memory>
#include <ranges>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "generic/debug/errors.h"

namespace orvik::generic {

namespace dictionary_detail {
template <typename Map>
const typename Map::mapped_type& At(const Map& map, const typename Map::key_type& key) {
  auto found = map.find(key);
  if (found == map.end()) throw KeyNotFoundError("The given key was not present in the dictionary.");
  return found->second;
}
template <typename Map>
const typename Map::mapped_type* TryGet(const Map& map, const typename Map::key_type& key) {
  auto found = map.find(key);
  return found == map.end() ? nullptr : &found->second;
}
}  // namespace dictionary_detail

// Read access to any map with find, size and iteration.
template <typename Map>
class ReadOnlyDictionary {
 public:
  using Key = typename Map::key_type;
  using Value = typename Map::mapped_type;

  explicit ReadOnlyDictionary(const Map& data) : _data(&data) {}

  bool ContainsKey(const Key& key) const { return _data->find(key) != _data->end(); }
  const Value* TryGetValue(const Key& key) const { return dictionary_detail::TryGet(*_data, key); }
  // Throws KeyNotFoundError for a missing key.
  const Value& At(const Key& key) const { return dictionary_detail::At(*_data, key); }
  int32_t Count() const { return static_cast<int32_t>(_data->size()); }
  auto Keys() const { return std::views::keys(*_data); }
  auto Values() const { return std::views::values(*_data); }
  auto begin() const { return _data->begin(); }
  auto end() const { return _data->end(); }

 private:
  const Map* _data;
};

template <typename Map>
ReadOnlyDictionary<Map> ToReadOnlyDictionary(const Map& map) {
  return ReadOnlyDictionary<Map>(map);
}

// Read access to one hash map.
template <typename K, typename V>
using ImmutableDictionary = ReadOnlyDictionary<std::unordered_map<K, V>>;

// A table from a key to the key to look under when the data lacks it.
template <typename T>
class AlternativeMap : public std::unordered_map<T, T> {
 public:
  AlternativeMap& Map(const T& key, const T& alternative) {
    this->insert_or_assign(key, alternative);
    return *this;
  }
};

// Reads a dictionary through a table of alternative keys: a key the data lacks is replaced, once
// and without chaining, by its alternative. A shared table serves every view given it.
template <typename DataMap>
class AlternativeDictionary {
 public:
  using Key = typename DataMap::key_type;
  using Value = typename DataMap::mapped_type;

  explicit AlternativeDictionary(
      const DataMap& data, std::shared_ptr<AlternativeMap<Key>> map = std::make_shared<AlternativeMap<Key>>())
      : _inner(&data), _map(map ? std::move(map) : std::make_shared<AlternativeMap<Key>>()) {}

  // The key itself when the data holds it, else its alternative, else the key.
  const Key& Map(const Key& key) const {
    if (_inner->find(key) != _inner->end()) return key;
    auto alternative = _map->find(key);
    return alternative == _map->end() ? key : alternative->second;
  }
  // Registers an alternative unless the data holds the key itself.
  AlternativeDictionary& Map(const Key& key, const Key& alternative) {
    if (_inner->find(key) == _inner->end()) _map->insert_or_assign(key, alternative);
    return *this;
  }

  const Value& At(const Key& key) const { return dictionary_detail::At(*_inner, Map(key)); }
  const Value* TryGetValue(const Key& key) const { return dictionary_detail::TryGet(*_inner, Map(key)); }
  bool ContainsKey(const Key& key) const { return TryGetValue(key) != nullptr; }
  bool Contains(const Key& key, const Value& value) const {
    const Value* found = TryGetValue(key);
    return found != nullptr && *found == value;
  }
  // The data's entries; alternatives are not counted.
  int32_t Count() const { return static_cast<int32_t>(_inner->size()); }
  // The data's keys, then each alternative whose target the data holds, each once.
  std::vector<Key> Keys() const {
    std::vector<Key> keys;
    for (const auto& entry : *_inner) keys.push_back(entry.first);
    for (const auto& [key, alternative] : *_map) {
      if (_inner->find(alternative) != _inner->end() &&
          std::find(keys.begin(), keys.end(), key) == keys.end()) {
        keys.push_back(key);
      }
    }
    return keys;
  }
  auto Values() const { return std::views::values(*_inner); }
  // The data's own entries only.
  auto begin() const { return _inner->begin(); }
  auto end() const { return _inner->end(); }

 private:
  const DataMap* _inner;
  std::shared_ptr<AlternativeMap<Key>> _map;
};

// A view of `map` with an empty table of its own.
template <typename DataMap>
AlternativeDictionary<DataMap> ToAlternativeDictionary(const DataMap& map) {
  return AlternativeDictionary<DataMap>(map);
}

// Joins two dictionaries: a key is looked up in the first and, only when the first lacks it, in
// the second.
template <typename First, typename Second = First>
class ConnectedDictionary {
 public:
  using Key = typename First::key_type;
  using Value = typename First::mapped_type;

  ConnectedDictionary(const First& first, const Second& second) : _first(&first), _second(&second) {}

  // Throws KeyNotFoundError when neither holds the key.
  const Value& At(const Key& key) const {
    if (const Value* value = dictionary_detail::TryGet(*_first, key)) return *value;
    return dictionary_detail::At(*_second, key);
  }
  const Value* TryGetValue(const Key& key) const {
    if (const Value* value = dictionary_detail::TryGet(*_first, key)) return value;
    return dictionary_detail::TryGet(*_second, key);
  }
  bool ContainsKey(const Key& key) const { return TryGetValue(key) != nullptr; }
  // The distinct keys of both, the first's first.
  std::vector<Key> Keys() const {
    std::vector<Key> keys;
    ForEach([&keys](const Key& key, const Value&) { keys.push_back(key); });
    return keys;
  }
  // The distinct values of both maps, not those of the joined entries.
  std::vector<Value> Values() const {
    std::vector<Value> values;
    auto add = [&values](const Value& value) {
      if (std::find(values.begin(), values.end(), value) == values.end()) values.push_back(value);
    };
    for (const auto& entry : *_first) add(entry.second);
    for (const auto& entry : *_second) add(entry.second);
    return values;
  }
  int32_t Count() const { return static_cast<int32_t>(Keys().size()); }
  // Every pair of the first, then those of the second whose key the first lacks.
  template <typename F>
  void ForEach(const F& visit) const {
    for (const auto& [key, value] : *_first) visit(key, value);
    for (const auto& [key, value] : *_second) {
      if (_first->find(key) == _first->end()) visit(key, value);
    }
  }

 private:
  const First* _first;
  const Second* _second;
};

}  // namespace orvik::generic
