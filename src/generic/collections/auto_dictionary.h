// A hash map whose read never fails: reading a missing key makes a value for it, stores it and
// returns it.
#pragma once

#include <functional>
#include <ranges>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "generic/debug/errors.h"

namespace orvik::generic {

template <typename K, typename V>
class AutoDictionary {
 public:
  // Values for missing keys are default-constructed.
  AutoDictionary() = default;
  // Values for missing keys come from `make`, called with nothing or with the key; a plain value
  // is copied for each key.
  template <typename F>
    requires std::is_invocable_r_v<V, const F&>
  explicit AutoDictionary(F make) : _constructor(std::move(make)) {}
  template <typename F>
    requires(std::is_invocable_r_v<V, const F&, const K&> && !std::is_invocable_v<const F&>)
  explicit AutoDictionary(F make) : _creator(std::move(make)) {}
  explicit AutoDictionary(V value)
    requires(!std::is_invocable_v<const V&>)
      : _constructor([value = std::move(value)] { return value; }) {}

  // The stored value, or a new one stored under the key; a failing maker stores nothing.
  V& operator[](const K& key) {
    if (auto found = _inner.find(key); found != _inner.end()) return found->second;
    V value = _constructor ? _constructor() : _creator ? _creator(key) : V{};
    return _inner.insert_or_assign(key, std::move(value)).first->second;
  }
  // Never fails: a missing key is made and stored, as by a read.
  V& TryGetValue(const K& key) { return (*this)[key]; }
  bool ContainsKey(const K& key) const { return _inner.contains(key); }
  // Throws ArgumentError for a present key.
  void Add(const K& key, V value) {
    if (!_inner.emplace(key, std::move(value)).second) {
      throw ArgumentError("key", "An item with the same key has already been added.");
    }
  }
  bool Remove(const K& key) { return _inner.erase(key) > 0; }
  int32_t Count() const { return static_cast<int32_t>(_inner.size()); }
  void Clear() { _inner.clear(); }
  auto Keys() const { return std::views::keys(_inner); }
  auto Values() const { return std::views::values(_inner); }
  auto begin() const { return _inner.begin(); }
  auto end() const { return _inner.end(); }
  // A plain copy that later changes on either side do not touch.
  std::unordered_map<K, V> Normalize() const { return _inner; }

 private:
  std::unordered_map<K, V> _inner;
  std::function<V()> _constructor;
  std::function<V(const K&)> _creator;
};

}  // namespace orvik::generic
