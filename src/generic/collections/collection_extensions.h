// Small chores over vectors, lists and maps: filling, shuffling, stable sorting, chunking,
// guarded access, removal by swapping, draining what passes a test, counting and grouping.
#pragma once

#include <algorithm>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "generic/debug/errors.h"
#include "generic/functional/callback.h"
#include "generic/random/random.h"

namespace orvik::generic {

// Every element from `make`, called with nothing or with the index.
template <typename T, typename F>
void Fill(std::vector<T>& items, const F& make) {
  for (size_t i = 0; i < items.size(); ++i) {
    if constexpr (std::is_invocable_v<const F&, int32_t>) {
      items[i] = make(static_cast<int32_t>(i));
    } else {
      items[i] = make();
    }
  }
}

// For every position in order, swaps with a position drawn from the whole vector.
template <typename T>
void Shuffle(std::vector<T>& items, Random& random) {
  const auto n = static_cast<int32_t>(items.size());
  for (int32_t i = 0; i < n; ++i)
    std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(random.Next(0, n))]);
}
template <typename T>
void Shuffle(std::vector<T>& items) {
  Shuffle(items, random_utils::Shared());
}
// Shuffles the positions from `startIndex` up to `endIndex`, both clamped to the vector.
template <typename T>
void Shuffle(std::vector<T>& items, int32_t startIndex, int32_t endIndex) {
  const auto n = static_cast<int32_t>(items.size());
  const int32_t start = startIndex < 1 ? 0 : std::max(0, std::min(startIndex, n - 1));
  const int32_t end = endIndex > n ? n : std::max(endIndex, start);
  for (int32_t i = start; i < end; ++i) {
    std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(random_utils::Range(start, end))]);
  }
}

// Sorts in place by a three-way comparison; elements that compare equal keep their order.
template <typename T, typename C>
void StableSort(std::vector<T>& items, const C& comparison) {
  std::ranges::stable_sort(items, [&](const T& a, const T& b) { return comparison(a, b) < 0; });
}

// Copies of consecutive runs of `chunkSize`, the last holding the rest. Throws ArgumentError
// for a size below 1.
template <typename T>
std::vector<std::vector<T>> Chunk(const std::vector<T>& source, int32_t chunkSize) {
  if (chunkSize < 1) throw ArgumentError("chunkSize", "The chunk size must be at least 1.");
  std::vector<std::vector<T>> chunks;
  for (size_t i = 0; i < source.size(); i += static_cast<size_t>(chunkSize)) {
    chunks.emplace_back(source.begin() + static_cast<std::ptrdiff_t>(i),
                        source.begin() + static_cast<std::ptrdiff_t>(
                                             std::min(source.size(), i + static_cast<size_t>(chunkSize))));
  }
  return chunks;
}

template <typename T>
T TakeOrDefault(const std::vector<T>& items, int32_t index, T def = T{}) {
  return index >= 0 && static_cast<size_t>(index) < items.size() ? items[static_cast<size_t>(index)] : def;
}

// A copy without the element at `index`. Throws std::out_of_range for an index outside.
template <typename T>
std::vector<T> RemoveAt(const std::vector<T>& items, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= items.size())
    throw std::out_of_range("RemoveAt index out of range");
  std::vector<T> copy;
  copy.reserve(items.size() - 1);
  copy.insert(copy.end(), items.begin(), items.begin() + index);
  copy.insert(copy.end(), items.begin() + index + 1, items.end());
  return copy;
}

// True when both have the same length and every pair passes `comparison`.
template <typename A, typename B, typename C>
bool CompareWith(const std::vector<A>& items, const std::vector<B>& other, const C& comparison) {
  if (items.size() != other.size()) return false;
  for (size_t i = 0; i < items.size(); ++i) {
    if (!comparison(items[i], other[i])) return false;
  }
  return true;
}

// Removes without keeping order: the last element takes the removed one's place.
template <typename T>
void FastRemoveAt(std::vector<T>& items, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= items.size())
    throw std::out_of_range("FastRemoveAt index out of range");
  if (static_cast<size_t>(index) + 1 != items.size())
    items[static_cast<size_t>(index)] = std::move(items.back());
  items.pop_back();
}
template <typename T>
void FastRemove(std::vector<T>& items, const T& item) {
  auto found = std::find(items.begin(), items.end(), item);
  if (found != items.end()) FastRemoveAt(items, static_cast<int32_t>(found - items.begin()));
}

// Where the items of `searching` were met one after the other in `source`.
template <typename T>
std::vector<int32_t> IndexesOf(const std::vector<T>& source, const std::vector<T>& searching) {
  std::vector<int32_t> indexes;
  size_t i = 0;
  for (size_t j = 0; j < source.size() && i < searching.size(); ++j) {
    if (!(source[j] < searching[i]) && !(searching[i] < source[j])) {
      indexes.push_back(static_cast<int32_t>(j));
      ++i;
    }
  }
  return indexes;
}

template <typename T>
int32_t IndexOf(const std::vector<T>& items, const T& item) {
  auto found = std::find(items.begin(), items.end(), item);
  return found == items.end() ? -1 : static_cast<int32_t>(found - items.begin());
}

// Overwrites the first `count` items equal to `item`; returns how many.
template <typename T>
int32_t Replace(std::vector<T>& items, const T& item, const T& value, int32_t count = INT32_MAX) {
  int32_t replaced = 0;
  for (T& stored : items) {
    if (replaced >= count) break;
    if (stored == item) {
      stored = value;
      ++replaced;
    }
  }
  return replaced;
}

// Removes the items that pass the predicate and returns them in order.
template <typename T, typename P>
std::vector<T> Fetch(std::vector<T>& items, const P& predicate) {
  std::vector<T> fetched;
  size_t kept = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    if (predicate(items[i])) {
      fetched.push_back(std::move(items[i]));
    } else {
      if (kept != i) items[kept] = std::move(items[i]);
      ++kept;
    }
  }
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(kept), items.end());
  return fetched;
}
template <typename T, typename P>
std::vector<T> Fetch(std::list<T>& items, const P& predicate) {
  std::vector<T> fetched;
  for (auto it = items.begin(); it != items.end();) {
    if (predicate(*it)) {
      fetched.push_back(std::move(*it));
      it = items.erase(it);
    } else {
      ++it;
    }
  }
  return fetched;
}

// Removes the key and returns its value. Throws KeyNotFoundError for a missing key.
template <typename Map>
typename Map::mapped_type FetchKey(Map& map, const typename Map::key_type& key) {
  auto found = map.find(key);
  if (found == map.end()) throw KeyNotFoundError("The given key was not present in the dictionary.");
  auto value = std::move(found->second);
  map.erase(found);
  return value;
}
// Removes the key and returns its value, or returns `defaultValue` and changes nothing.
template <typename Map>
typename Map::mapped_type FetchOrDefault(Map& map, const typename Map::key_type& key,
                                         typename Map::mapped_type defaultValue = {}) {
  auto found = map.find(key);
  if (found == map.end()) return defaultValue;
  auto value = std::move(found->second);
  map.erase(found);
  return value;
}
// Removes the key and returns its value; nothing when the key is missing.
template <typename Map>
std::optional<typename Map::mapped_type> TryFetch(Map& map, const typename Map::key_type& key) {
  auto found = map.find(key);
  if (found == map.end()) return std::nullopt;
  std::optional<typename Map::mapped_type> value(std::move(found->second));
  map.erase(found);
  return value;
}
// The key of the first entry holding `value`. Throws KeyNotFoundError when none does.
template <typename Map>
typename Map::key_type GetKeyByValue(const Map& map, const typename Map::mapped_type& value) {
  for (const auto& [key, stored] : map) {
    if (stored == value) return key;
  }
  throw KeyNotFoundError("Just kidding, value is not found: " + functional_detail::Text(value));
}
// Adds the value to the key's list or set, making it when missing.
template <typename Map, typename V>
void ModifyOrAdd(Map& map, const typename Map::key_type& key, V value) {
  auto& group = map[key];
  if constexpr (requires { group.push_back(std::move(value)); }) {
    group.push_back(std::move(value));
  } else {
    group.insert(std::move(value));
  }
}
// Adds to the key's number, wrapping for integers, or stores it.
template <typename Map>
void SumOrAdd(Map& map, const typename Map::key_type& key, typename Map::mapped_type value) {
  using V = typename Map::mapped_type;
  auto [it, inserted] = map.try_emplace(key, value);
  if (inserted) return;
  if constexpr (std::is_integral_v<V>) {
    it->second = static_cast<V>(static_cast<std::make_unsigned_t<V>>(it->second) +
                                static_cast<std::make_unsigned_t<V>>(value));
  } else {
    it->second += value;
  }
}
// "[('1', 'a'), ('2', 'b')]", and "[]" for an empty map.
template <typename Map>
std::string ShowPairsAsString(const Map& map) {
  std::string text = "[";
  for (const auto& [key, value] : map) {
    text += "('" + functional_detail::Text(key) + "', '" +
            (functional_detail::IsMissing(value) ? std::string() : functional_detail::Text(value)) + "'), ";
  }
  text += "]";
  for (size_t at = text.find(", ]"); at != std::string::npos; at = text.find(", ]", at))
    text.replace(at, 3, "]");
  return text;
}

}  // namespace orvik::generic
