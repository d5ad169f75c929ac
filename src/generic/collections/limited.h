// Collections with a size bound that trim themselves when an insertion would pass it: a cache
// map, a queue that forgets its oldest item, and a stack that keeps only its newest items.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <ranges>
#include <unordered_map>
#include <vector>

#include "generic/debug/errors.h"

namespace orvik::generic {

// A hash map that, when full, sheds entries down to half its capacity before a new key goes in.
// Which entries go is the map's own order: it is a cache, and a missing key means "compute again".
template <typename K, typename V, typename Hash = std::hash<K>, typename Eq = std::equal_to<K>>
class LimitedDictionary {
 public:
  // Throws NotSupportedError for a capacity below 1.
  explicit LimitedDictionary(int32_t capacity) : Capacity(capacity) {
    if (capacity < 1) throw NotSupportedError("WTF???");
  }

  // Read at every insertion of a new key; may be lowered or raised at any time.
  int32_t Capacity;

  // Throws KeyNotFoundError for a missing key.
  const V& At(const K& key) const {
    auto found = _dictionary.find(key);
    if (found == _dictionary.end())
      throw KeyNotFoundError("The given key was not present in the dictionary.");
    return found->second;
  }
  // Overwrites a present key without trimming; adds a missing one.
  void Set(const K& key, V value) {
    if (auto found = _dictionary.find(key); found != _dictionary.end()) {
      found->second = std::move(value);
    } else {
      Add(key, std::move(value));
    }
  }
  // Trims when full, then inserts; a key still present after the trim throws ArgumentError.
  void Add(const K& key, V value) {
    if (Count() >= Capacity) {
      while (Count() > Capacity / 2) _dictionary.erase(_dictionary.begin());
    }
    if (!_dictionary.emplace(key, std::move(value)).second) {
      throw ArgumentError("key", "An item with the same key has already been added.");
    }
  }
  bool Remove(const K& key) { return _dictionary.erase(key) > 0; }
  bool ContainsKey(const K& key) const { return _dictionary.contains(key); }
  const V* TryGetValue(const K& key) const {
    auto found = _dictionary.find(key);
    return found == _dictionary.end() ? nullptr : &found->second;
  }
  int32_t Count() const { return static_cast<int32_t>(_dictionary.size()); }
  void Clear() { _dictionary.clear(); }
  auto Keys() const { return std::views::keys(_dictionary); }
  auto Values() const { return std::views::values(_dictionary); }

 private:
  std::unordered_map<K, V, Hash, Eq> _dictionary;
};

// A first-in-first-out queue that drops its oldest item when an enqueue takes it past capacity.
template <typename T>
class LimitedQueue {
 public:
  explicit LimitedQueue(int32_t capacity) : _capacity(capacity) {}

  int32_t Capacity() const { return _capacity; }
  int32_t Count() const { return static_cast<int32_t>(_queue.size()); }
  void Enqueue(T item) {
    _queue.push_back(std::move(item));
    if (Count() > _capacity) _queue.pop_front();
  }
  // Throw InvalidOperationError on an empty queue.
  T Dequeue() {
    if (_queue.empty()) throw InvalidOperationError("Queue empty.");
    T item = std::move(_queue.front());
    _queue.pop_front();
    return item;
  }
  const T& Peek() const {
    if (_queue.empty()) throw InvalidOperationError("Queue empty.");
    return _queue.front();
  }
  std::optional<T> TryDequeue() {
    if (_queue.empty()) return std::nullopt;
    return Dequeue();
  }
  std::optional<T> TryPeek() const {
    return _queue.empty() ? std::nullopt : std::optional<T>(_queue.front());
  }
  bool Contains(const T& item) const { return std::find(_queue.begin(), _queue.end(), item) != _queue.end(); }
  void Clear() { _queue.clear(); }
  // Oldest first.
  auto begin() const { return _queue.begin(); }
  auto end() const { return _queue.end(); }

 private:
  std::deque<T> _queue;
  int32_t _capacity;
};

// A last-in-first-out stack that, when a push finds it holding MaxCount items, first cuts it back
// to its DesiredCount - 1 newest items, in their order.
template <typename T>
class LimitedStack {
 public:
  // Throws ArgumentError when maxCount is below desiredCount.
  LimitedStack(int32_t maxCount, int32_t desiredCount) : _maxCount(maxCount), _desiredCount(desiredCount) {
    if (maxCount < desiredCount)
      throw ArgumentError("desiredCount", "desiredCount must be less or equal to maxCount");
  }

  int32_t MaxCount() const { return _maxCount; }
  int32_t DesiredCount() const { return _desiredCount; }
  int32_t Count() const { return static_cast<int32_t>(_items.size()); }

  void Push(T element) {
    if (Count() >= _maxCount) {
      const auto keep = static_cast<size_t>(std::clamp(_desiredCount - 1, 0, Count()));
      _items.erase(_items.begin(), _items.end() - static_cast<std::ptrdiff_t>(keep));
    }
    _items.push_back(std::move(element));
  }
  // Throw InvalidOperationError on an empty stack.
  T Pop() {
    if (_items.empty()) throw InvalidOperationError("Stack empty.");
    T item = std::move(_items.back());
    _items.pop_back();
    return item;
  }
  const T& Peek() const {
    if (_items.empty()) throw InvalidOperationError("Stack empty.");
    return _items.back();
  }
  bool Contains(const T& item) const { return std::find(_items.begin(), _items.end(), item) != _items.end(); }
  void Clear() { _items.clear(); }
  // Newest first.
  std::vector<T> ToArray() const { return {_items.rbegin(), _items.rend()}; }
  auto begin() const { return _items.rbegin(); }
  auto end() const { return _items.rend(); }

 private:
  std::vector<T> _items;  // oldest at the front
  int32_t _maxCount;
  int32_t _desiredCount;
};

}  // namespace orvik::generic
