#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvik::generic {

// The default hash of an ordered map: transparent for text keys, so that a string_view finds a
// std::string key without building one.
template <class K>
struct OrderedMapHash : std::hash<K> {};

template <>
struct OrderedMapHash<std::string> {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// A map that iterates in insertion order; use it wherever the order of iteration can be seen.
//
// Entries live in one vector. Small maps are searched linearly; once a map grows past
// kIndexThreshold entries a hash index from key to position is kept beside it, so that lookups and
// inserts stay constant-time and filling a map of n keys stays linear. Setting an existing key keeps
// its position and replaces the value. Erasing keeps the order of the remaining entries.
template <class K, class V, class Hash = OrderedMapHash<K>, class Eq = std::equal_to<>>
class OrderedMap {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<K, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;
  using size_type = std::size_t;

  static constexpr std::size_t kIndexThreshold = 16;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> items) {
    for (const auto& item : items) Set(item.first, item.second);
  }
  OrderedMap(const OrderedMap& other) : _entries(other._entries) { RebuildIndex(); }
  OrderedMap(OrderedMap&&) noexcept = default;
  OrderedMap& operator=(const OrderedMap& other) {
    if (this != &other) {
      _entries = other._entries;
      RebuildIndex();
    }
    return *this;
  }
  OrderedMap& operator=(OrderedMap&&) noexcept = default;
  ~OrderedMap() = default;

  iterator begin() { return _entries.begin(); }
  iterator end() { return _entries.end(); }
  const_iterator begin() const { return _entries.begin(); }
  const_iterator end() const { return _entries.end(); }
  std::size_t size() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }

  // Position of the key, or size() when absent.
  template <class Key>
  std::size_t IndexOf(const Key& key) const {
    if (_index) {
      auto found = _index->find(key);
      return found == _index->end() ? _entries.size() : found->second;
    }
    for (std::size_t i = 0; i < _entries.size(); ++i) {
      if (Eq{}(_entries[i].first, key)) return i;
    }
    return _entries.size();
  }

  template <class Key>
  bool Contains(const Key& key) const {
    return IndexOf(key) < _entries.size();
  }

  // The value under the key, or null when absent.
  template <class Key>
  V* Find(const Key& key) {
    std::size_t i = IndexOf(key);
    return i < _entries.size() ? &_entries[i].second : nullptr;
  }
  template <class Key>
  const V* Find(const Key& key) const {
    std::size_t i = IndexOf(key);
    return i < _entries.size() ? &_entries[i].second : nullptr;
  }

  // The value under the key, inserted default-constructed at the end when absent.
  V& operator[](const K& key) {
    std::size_t i = IndexOf(key);
    if (i < _entries.size()) return _entries[i].second;
    return Append(K(key), V{});
  }
  V& operator[](K&& key) {
    std::size_t i = IndexOf(key);
    if (i < _entries.size()) return _entries[i].second;
    return Append(std::move(key), V{});
  }

  // Stores the value: an existing key keeps its position, a new one goes to the end.
  V& Set(K key, V value) {
    std::size_t i = IndexOf(key);
    if (i < _entries.size()) {
      _entries[i].second = std::move(value);
      return _entries[i].second;
    }
    return Append(std::move(key), std::move(value));
  }

  // Adds the key at the end unless present; returns whether it was added.
  bool TryAdd(K key, V value) {
    if (Contains(key)) return false;
    Append(std::move(key), std::move(value));
    return true;
  }

  template <class Key>
  bool Erase(const Key& key) {
    std::size_t i = IndexOf(key);
    if (i >= _entries.size()) return false;
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
    RebuildIndex();
    return true;
  }

  void Clear() {
    _entries.clear();
    _index.reset();
  }

  void Reserve(std::size_t count) { _entries.reserve(count); }

  const value_type& At(std::size_t position) const { return _entries.at(position); }
  value_type& At(std::size_t position) { return _entries.at(position); }

  friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a._entries == b._entries; }

 private:
  V& Append(K&& key, V&& value) {
    _entries.emplace_back(std::move(key), std::move(value));
    if (_index) {
      _index->emplace(_entries.back().first, _entries.size() - 1);
    } else if (_entries.size() > kIndexThreshold) {
      RebuildIndex();
    }
    return _entries.back().second;
  }

  void RebuildIndex() {
    if (_entries.size() <= kIndexThreshold) {
      _index.reset();
      return;
    }
    _index = std::make_unique<std::unordered_map<K, std::size_t, Hash, Eq>>();
    _index->reserve(_entries.size() * 2);
    for (std::size_t i = 0; i < _entries.size(); ++i) _index->emplace(_entries[i].first, i);
  }

  std::vector<value_type> _entries;
  std::unique_ptr<std::unordered_map<K, std::size_t, Hash, Eq>> _index;
};

}  // namespace orvik::generic
