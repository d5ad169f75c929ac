// Maps from a key to the list of values added under it: a hash map whose values can be fetched
// with removal, and an ordered map walked as (key, value) pairs in key order.
#pragma once

#include <fmt/core.h>

#include <map>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "generic/debug/errors.h"

namespace orvik::generic {

namespace multi_value_detail {
template <typename K>
std::string KeyText(const K& key) {
  if constexpr (std::is_enum_v<K>) {
    return fmt::format("{}", static_cast<std::underlying_type_t<K>>(key));
  } else {
    return fmt::format("{}", key);
  }
}
}  // namespace multi_value_detail

template <typename K, typename V>
class MultiValueDictionary : public std::unordered_map<K, std::vector<V>> {
 public:
  void Add(const K& key, V value) { (*this)[key].push_back(std::move(value)); }

  // Removes the key and returns its values. Throws KeyNotFoundError for a missing key.
  std::vector<V> FetchAll(const K& key) {
    auto found = Find(key);
    std::vector<V> values = std::move(found->second);
    this->erase(found);
    return values;
  }
  // Removes and returns the key's first value; the key goes with its last value. Throws
  // KeyNotFoundError for a missing key, std::out_of_range for an empty list.
  V FetchFirst(const K& key) {
    auto found = Find(key);
    std::vector<V>& values = found->second;
    if (values.empty()) throw std::out_of_range("The key's list is empty");
    V first = std::move(values.front());
    if (values.size() >= 2) {
      values.erase(values.begin());
    } else {
      this->erase(found);
    }
    return first;
  }
  const std::vector<V>* TryGetValue(const K& key) const {
    auto found = this->find(key);
    return found == this->end() ? nullptr : &found->second;
  }

 private:
  auto Find(const K& key) {
    auto found = this->find(key);
    if (found == this->end()) {
      throw KeyNotFoundError("The key '" + multi_value_detail::KeyText(key) + "' was not present");
    }
    return found;
  }
};

template <typename K, typename V>
class SortedMultiValueDictionary : public std::map<K, std::vector<V>> {
 public:
  void Add(const K& key, V value) { (*this)[key].push_back(std::move(value)); }
  void AddList(const K& key, const std::vector<V>& values) {
    std::vector<V>& list = (*this)[key];
    list.insert(list.end(), values.begin(), values.end());
  }
  // Every (key, value), keys ascending and values in the order added.
  std::vector<std::pair<K, V>> Enumerate() const {
    std::vector<std::pair<K, V>> pairs;
    for (const auto& [key, values] : *this) {
      for (const V& value : values) pairs.emplace_back(key, value);
    }
    return pairs;
  }
};

}  // namespace orvik::generic
