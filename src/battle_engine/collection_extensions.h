/*
 * The pointer overloads do the comparing; the optional ones turn an empty optional into a null
 * pointer and forward to them. An absent list therefore differs from a present but empty one.
 */
#pragma once
// Content comparison of lists (in order) and of maps (in any order), where null equals only null.

#include <optional>
#include <vector>

#include "generic/collections/ordered_map.h"

namespace orvik::battle_engine {

struct CollectionExtensions {
  template <typename T>
  static bool EqualsTo(const std::vector<T>* a, const std::vector<T>* b) {
    if (!a || !b) return !a && !b;
    return *a == *b;
  }
  template <typename T>
  static bool EqualsTo(const std::optional<std::vector<T>>& a, const std::optional<std::vector<T>>& b) {
    return EqualsTo(a ? &*a : nullptr, b ? &*b : nullptr);
  }

  template <typename K, typename V>
  static bool EqualsTo(const generic::OrderedMap<K, V>* a, const generic::OrderedMap<K, V>* b) {
    if (!a || !b) return !a && !b;
    // Equal sizes make the one-way pass below enough. Without this check {a: 1} would equal {a: 1,
    // b: 2}, since only the keys of the first map are looked up.
    if (a->size() != b->size()) return false;
    for (const auto& [key, value] : *a) {
      const V* other = b->Find(key);
      if (!other || !(*other == value)) return false;
    }
    return true;
  }
  template <typename K, typename V>
  static bool EqualsTo(const std::optional<generic::OrderedMap<K, V>>& a,
                       const std::optional<generic::OrderedMap<K, V>>& b) {
    return EqualsTo(a ? &*a : nullptr, b ? &*b : nullptr);
  }
};

}  // namespace orvik::battle_engine
