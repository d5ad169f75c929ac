#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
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
// Entries live in one vector. Small maps are searched linearly, telling keys apart by length and first
// letter before comparing them, and keep no index; once a map grows past
// kIndexThreshold entries an open-addressed index of positions is kept beside it, so that lookups
// and inserts stay constant-time and filling a map of n keys stays linear. Setting an existing key
// keeps its position and replaces the value. Erasing keeps the order of the remaining entries.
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
  OrderedMap(const OrderedMap& other)
      : _entries(other._entries),
        _slots(other._slots ? std::make_unique<std::vector<Slot>>(*other._slots) : nullptr) {}
  OrderedMap(OrderedMap&&) noexcept = default;
  OrderedMap& operator=(const OrderedMap& other) {
    if (this != &other) *this = OrderedMap(other);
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
    if (_slots) return IndexOfHashed(key, HashOf(key));
    for (std::size_t i = 0; i < _entries.size(); ++i) {
      if (SmallEqual(_entries[i].first, key)) return i;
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
    return Append(key, V{});
  }
  V& operator[](K&& key) {
    std::size_t i = IndexOf(key);
    if (i < _entries.size()) return _entries[i].second;
    return Append(std::move(key), V{});
  }

  // Stores the value: an existing key keeps its position, a new one goes to the end.
  template <class Key, class Value>
  V& Set(Key&& key, Value&& value) {
    if (_slots) {
      // The key is hashed once, for the look-up and for its place in the index.
      const std::uint32_t hash = HashOf(key);
      std::size_t i = IndexOfHashed(key, hash);
      if (i < _entries.size()) {
        _entries[i].second = std::forward<Value>(value);
        return _entries[i].second;
      }
      return Append(std::forward<Key>(key), std::forward<Value>(value), hash);
    }
    std::size_t i = IndexOf(key);
    if (i < _entries.size()) {
      _entries[i].second = std::forward<Value>(value);
      return _entries[i].second;
    }
    return Append(std::forward<Key>(key), std::forward<Value>(value));
  }

  // Adds the key at the end unless present; returns whether it was added.
  template <class Key, class Value>
  bool TryAdd(Key&& key, Value&& value) {
    if (Contains(key)) return false;
    Append(std::forward<Key>(key), std::forward<Value>(value));
    return true;
  }

  template <class Key>
  bool Erase(const Key& key) {
    std::size_t i = IndexOf(key);
    if (i >= _entries.size()) return false;
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
    // The positions after it moved: the index is made again from the keys.
    RebuildIndexFromKeys();
    return true;
  }

  void Clear() {
    _entries.clear();
    _slots.reset();
  }

  // Room for `count` entries, with the index laid out for them at once where they will need one.
  void Reserve(std::size_t count) {
    _entries.reserve(count);
    if (count > kIndexThreshold && (!_slots || _slots->size() < count * 2)) RebuildIndex(count);
  }

  const value_type& At(std::size_t position) const { return _entries.at(position); }
  value_type& At(std::size_t position) { return _entries.at(position); }

  friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a._entries == b._entries; }

 private:
  // The room a map takes at its first entry: most maps hold a few entries, and growing one at a time
  // from nothing moved every entry three times before the fourth.
  static constexpr std::size_t kFirstCapacity = 4;

  // A key of the small map's linear search, compared with no call for the common miss: text keys of
  // other lengths or first letters are told apart at once.
  template <class Key>
  static bool SmallEqual(const K& stored, const Key& key) {
    if constexpr (std::is_same_v<K, std::string> && std::is_convertible_v<const Key&, std::string_view>) {
      const std::string_view wanted(key);
      if (stored.size() != wanted.size()) return false;
      if (wanted.empty()) return true;
      return stored[0] == wanted[0] &&
             std::char_traits<char>::compare(stored.data(), wanted.data(), wanted.size()) == 0;
    } else {
      return Eq{}(stored, key);
    }
  }

  // An index slot holds an entry's position + 1 in its low half (0 for a free slot) and the low half
  // of its key's hash in its high half: a probe tells most other keys apart by the hash alone,
  // without reading their entries, and a grown index is laid out again with no key hashed twice.
  using Slot = std::uint64_t;

  template <class Key>
  static std::uint32_t HashOf(const Key& key) {
    return static_cast<std::uint32_t>(Hash{}(key));
  }
  static Slot MakeSlot(std::size_t position, std::uint32_t hash) {
    return (static_cast<Slot>(hash) << 32) | static_cast<Slot>(position + 1);
  }
  static std::size_t PositionOf(Slot slot) { return static_cast<std::size_t>(slot & 0xffffffffu) - 1; }
  static std::uint32_t HashOfSlot(Slot slot) { return static_cast<std::uint32_t>(slot >> 32); }

  template <class Key>
  std::size_t IndexOfHashed(const Key& key, std::uint32_t hash) const {
    const std::vector<Slot>& slots = *_slots;
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = hash & mask; slots[i] != 0; i = (i + 1) & mask) {
      if (HashOfSlot(slots[i]) != hash) continue;
      const std::size_t position = PositionOf(slots[i]);
      if (Eq{}(_entries[position].first, key)) return position;
    }
    return _entries.size();
  }

  template <class Key, class Value>
  V& Append(Key&& key, Value&& value) {
    if (_entries.capacity() == 0) _entries.reserve(kFirstCapacity);
    _entries.emplace_back(std::forward<Key>(key), std::forward<Value>(value));
    // A small map keeps no index, so that an insert touches only its entries; one reserved for more
    // keeps its index from the first entry.
    if (_slots && _entries.size() * 2 <= _slots->size()) {
      Place(_entries.size() - 1, HashOf(_entries.back().first));
    } else if (_entries.size() > kIndexThreshold) {
      RebuildIndex();
    }
    return _entries.back().second;
  }

  // Appends a key whose hash is known: the map already keeps an index.
  template <class Key, class Value>
  V& Append(Key&& key, Value&& value, std::uint32_t hash) {
    _entries.emplace_back(std::forward<Key>(key), std::forward<Value>(value));
    if (_entries.size() * 2 > _slots->size()) {
      RebuildIndex();
    } else {
      Place(_entries.size() - 1, hash);
    }
    return _entries.back().second;
  }

  void Place(std::size_t position, std::uint32_t hash) { PlaceSlot(*_slots, MakeSlot(position, hash)); }

  static void PlaceSlot(std::vector<Slot>& slots, Slot slot) {
    const std::size_t mask = slots.size() - 1;
    std::size_t i = HashOfSlot(slot) & mask;
    while (slots[i] != 0) i = (i + 1) & mask;
    slots[i] = slot;
  }

  static std::size_t CapacityFor(std::size_t count) {
    std::size_t capacity = 64;
    while (capacity < count * 4) capacity *= 2;
    return capacity;
  }

  // Lays the index out for the entries (and for `forCount` of them, when more): a grown index takes the old
  // one's slots as they are, and the entries it did not hold yet (a map that just passed the threshold, or
  // the entry appended last) are hashed.
  void RebuildIndex(std::size_t forCount = 0) {
    if (_entries.size() <= kIndexThreshold && forCount <= kIndexThreshold) {
      _slots.reset();
      return;
    }
    auto slots = std::make_unique<std::vector<Slot>>(CapacityFor(std::max(_entries.size(), forCount)), 0);
    std::size_t placed = 0;
    if (_slots) {
      for (Slot slot : *_slots) {
        if (slot == 0) continue;
        PlaceSlot(*slots, slot);
        ++placed;
      }
    }
    for (std::size_t i = placed; i < _entries.size(); ++i)
      PlaceSlot(*slots, MakeSlot(i, HashOf(_entries[i].first)));
    _slots = std::move(slots);
  }

  void RebuildIndexFromKeys() {
    _slots.reset();
    RebuildIndex();
  }

  std::vector<value_type> _entries;
  // The index of positions (see `Slot`); absent while the map is small, so that a small map costs one
  // vector and one pointer.
  std::unique_ptr<std::vector<Slot>> _slots;
};

}  // namespace orvik::generic
