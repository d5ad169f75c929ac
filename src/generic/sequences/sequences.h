// Questions, picks and copies over ranges: emptiness, extremes by key, comparisons, random picks
// from the shared generator, batches, distinct items, sorted copies and text forms.
#pragma once

#include <fmt/core.h>

#include <algorithm>
#include <functional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "generic/debug/errors.h"
#include "generic/functional/callback.h"
#include "generic/random/weighted.h"

namespace orvik::generic {

template <std::ranges::input_range R>
using ItemOf = std::ranges::range_value_t<R>;

// True when no item, or no item that satisfies the predicate, is there.
template <std::ranges::input_range R>
bool None(R&& source) {
  return std::ranges::begin(source) == std::ranges::end(source);
}
template <std::ranges::input_range R, typename P>
bool None(R&& source, const P& predicate) {
  return std::ranges::none_of(source, predicate);
}

// The item with the greatest key; of equal keys the earliest. Throws InvalidOperationError for an
// empty range unless `useDefaultValue` asks for the default item instead.
template <std::ranges::input_range R, typename Key, typename Less = std::less<>>
ItemOf<R> MaxBy(R&& source, const Key& selector, bool useDefaultValue = false, const Less& less = Less()) {
  functional_detail::Require(selector, "selector");
  auto it = std::ranges::begin(source);
  if (it == std::ranges::end(source)) {
    if (useDefaultValue) return ItemOf<R>{};
    throw InvalidOperationError("Sequence contains no elements");
  }
  ItemOf<R> best = *it;
  auto bestKey = std::invoke(selector, best);
  for (++it; it != std::ranges::end(source); ++it) {
    auto key = std::invoke(selector, *it);
    if (less(bestKey, key)) {
      best = *it;
      bestKey = std::move(key);
    }
  }
  return best;
}
// The item with the smallest key; of equal keys the earliest. Throws InvalidOperationError for an
// empty range.
template <std::ranges::input_range R, typename Key, typename Less = std::less<>>
ItemOf<R> MinBy(R&& source, const Key& selector, const Less& less = Less()) {
  functional_detail::Require(selector, "selector");
  auto it = std::ranges::begin(source);
  if (it == std::ranges::end(source)) throw InvalidOperationError("Sequence contains no elements");
  ItemOf<R> best = *it;
  auto bestKey = std::invoke(selector, best);
  for (++it; it != std::ranges::end(source); ++it) {
    auto key = std::invoke(selector, *it);
    if (less(key, bestKey)) {
      best = *it;
      bestKey = std::move(key);
    }
  }
  return best;
}

// The first item that is a T, from a range of pointers to a common base. Throws
// InvalidOperationError when none is.
template <typename T, std::ranges::input_range R>
T* FirstOfType(R&& source) {
  for (const auto& item : source) {
    if (auto* found = dynamic_cast<T*>(std::to_address(item))) return found;
  }
  throw InvalidOperationError("Sequence contains no elements");
}

// Item by item, in order.
template <std::ranges::forward_range A, std::ranges::forward_range B>
bool CheckEquality(const A& list, const B& other) {
  return std::ranges::equal(list, other);
}
// The same items as often, in any order.
template <std::ranges::forward_range A, std::ranges::forward_range B>
bool CheckEqualityUnordered(const A& collection, const B& other) {
  if (std::ranges::distance(collection) != std::ranges::distance(other)) return false;
  return std::is_permutation(std::ranges::begin(collection), std::ranges::end(collection),
                             std::ranges::begin(other), std::ranges::end(other));
}

// All items ANDed, every item read. Throws InvalidOperationError for an empty range.
template <std::ranges::input_range R>
bool AggregateBools(R&& source) {
  auto it = std::ranges::begin(source);
  if (it == std::ranges::end(source)) throw InvalidOperationError("Sequence contains no elements");
  bool all = *it;
  for (++it; it != std::ranges::end(source); ++it) all = all && static_cast<bool>(*it);
  return all;
}

// A lazy view that calls `action` on every item as it passes.
template <std::ranges::viewable_range R, typename F>
auto Action(R&& source, F action) {
  return std::views::transform(std::forward<R>(source), [action = std::move(action)](const auto& item) {
    action(item);
    return item;
  });
}

// Random picks from the shared generator.
template <std::ranges::forward_range R>
ItemOf<R> RandomElement(R&& elements) {
  return random_extensions::Element(random_utils::Shared(), elements);
}
template <std::ranges::forward_range R, typename F>
ItemOf<R> RandomElement(R&& elements, const F& weightOrPredicate) {
  if constexpr (std::is_same_v<bool, std::invoke_result_t<const F&, const ItemOf<R>&>>) {
    return random_extensions::ElementWhere(random_utils::Shared(), elements, weightOrPredicate);
  } else {
    return random_extensions::Element(random_utils::Shared(), elements, weightOrPredicate);
  }
}
template <std::ranges::forward_range R, typename F>
int32_t RandomIndex(const R& elements, const F& weight) {
  return random_extensions::ElementIndex(random_utils::Shared(), elements, weight);
}
// Up to `count` items of distinct positions, in random order, each remaining item equally likely.
template <std::ranges::input_range R>
std::vector<ItemOf<R>> RandomElements(R&& elements, int32_t count) {
  std::vector<ItemOf<R>> left(std::ranges::begin(elements), std::ranges::end(elements));
  std::vector<ItemOf<R>> picked;
  while (count-- > 0 && !left.empty()) {
    auto index = static_cast<size_t>(random_utils::Shared().Next(0, static_cast<int32_t>(left.size())));
    picked.push_back(std::move(left[index]));
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
  }
  return picked;
}

// Results of pairs taken in step, as long as both have items.
template <std::ranges::input_range A, std::ranges::input_range B, typename F>
auto Zip(A&& first, B&& second, const F& resultSelector) {
  std::vector<std::decay_t<std::invoke_result_t<const F&, const ItemOf<A>&, const ItemOf<B>&>>> results;
  auto b = std::ranges::begin(second);
  for (auto a = std::ranges::begin(first); a != std::ranges::end(first); ++a) {
    if (b == std::ranges::end(second)) break;
    results.push_back(resultSelector(*a, *b));
    ++b;
  }
  return results;
}

// The items of `first` whose key is neither a key of `second` nor that of an earlier item kept.
template <std::ranges::input_range A, std::ranges::input_range B, typename FK, typename SK>
std::vector<ItemOf<A>> ExceptBy(A&& first, B&& second, const FK& firstKey, const SK& secondKey) {
  std::unordered_set<std::decay_t<std::invoke_result_t<const SK&, const ItemOf<B>&>>> seen;
  for (const auto& item : second) seen.insert(secondKey(item));
  std::vector<ItemOf<A>> kept;
  for (const auto& item : first) {
    if (seen.insert(firstKey(item)).second) kept.push_back(item);
  }
  return kept;
}

// The first item of every key, in order.
template <std::ranges::input_range R, typename K>
std::vector<ItemOf<R>> DistinctBy(R&& source, const K& keySelector) {
  std::unordered_set<std::decay_t<std::invoke_result_t<const K&, const ItemOf<R>&>>> seen;
  std::vector<ItemOf<R>> kept;
  for (const auto& item : source) {
    if (seen.insert(keySelector(item)).second) kept.push_back(item);
  }
  return kept;
}

// Consecutive batches of `batchSize` items (at least one), the last holding the rest.
template <std::ranges::input_range R>
std::vector<std::vector<ItemOf<R>>> Batches(R&& source, int32_t batchSize) {
  const auto size = static_cast<size_t>(batchSize < 1 ? 1 : batchSize);
  std::vector<std::vector<ItemOf<R>>> batches;
  for (const auto& item : source) {
    if (batches.empty() || batches.back().size() >= size) batches.emplace_back();
    batches.back().push_back(item);
  }
  return batches;
}

// Every pair of `other` stored in `dict`, later pairs overwriting earlier ones; returns `dict`.
template <typename Map, std::ranges::input_range Pairs>
Map& Merge(Map& dict, const Pairs& other) {
  for (const auto& [key, value] : other) dict.insert_or_assign(key, value);
  return dict;
}

// A new map of the pairs; throws ArgumentError for a repeated key.
template <typename Map, std::ranges::input_range Pairs>
Map ToDictionary(const Pairs& pairs) {
  Map map;
  for (const auto& [key, value] : pairs) {
    if (!map.emplace(key, value).second)
      throw ArgumentError("key", "An item with the same key has already been added.");
  }
  return map;
}
template <std::ranges::input_range R, typename K, typename V>
auto ToDictionary(R&& source, const K& keySelector, const V& valueSelector) {
  std::unordered_map<std::decay_t<std::invoke_result_t<const K&, const ItemOf<R>&>>,
                     std::decay_t<std::invoke_result_t<const V&, const ItemOf<R>&>>>
      map;
  for (const auto& item : source) {
    if (!map.emplace(keySelector(item), valueSelector(item)).second) {
      throw ArgumentError("key", "An item with the same key has already been added.");
    }
  }
  return map;
}
// Values of one key are combined by `aggregator(existing, new)`.
template <std::ranges::input_range R, typename K, typename V, typename A>
auto AggregateToDictionary(R&& source, const K& keySelector, const V& valueSelector, const A& aggregator) {
  std::unordered_map<std::decay_t<std::invoke_result_t<const K&, const ItemOf<R>&>>,
                     std::decay_t<std::invoke_result_t<const V&, const ItemOf<R>&>>>
      map;
  for (const auto& item : source) {
    auto key = keySelector(item);
    auto value = valueSelector(item);
    if (auto found = map.find(key); found != map.end()) {
      found->second = aggregator(found->second, value);
    } else {
      map.emplace(std::move(key), std::move(value));
    }
  }
  return map;
}

// A sorted copy; items of equal order keep their order.
template <std::ranges::input_range R, typename Less = std::less<>>
std::vector<ItemOf<R>> Sort(R&& source, const Less& less = Less()) {
  std::vector<ItemOf<R>> copy(std::ranges::begin(source), std::ranges::end(source));
  std::ranges::stable_sort(copy, less);
  return copy;
}
template <std::ranges::input_range R, typename K>
std::vector<ItemOf<R>> SortBy(R&& source, const K& keySelector) {
  return Sort(source,
              [&keySelector](const auto& a, const auto& b) { return keySelector(a) < keySelector(b); });
}

// "[1,2,3]"; the items joined by `sep` between `bgn` and `end`, and "[]" when that is empty.
template <std::ranges::input_range R>
std::string ShowAsString(R&& source, std::string_view sep = ",", std::string_view bgn = "[",
                         std::string_view end = "]") {
  std::string text(bgn);
  bool first = true;
  for (const auto& item : source) {
    if (!first) text += sep;
    first = false;
    if (!functional_detail::IsMissing(item)) text += functional_detail::Text(item);
  }
  text += end;
  return text.empty() ? "[]" : text;
}

// "{{a:1},{b:}}" for a map of texts to values.
template <typename Map>
std::string ShowMapAsString(const Map& map) {
  std::string text = "{";
  bool first = true;
  for (const auto& [key, value] : map) {
    if (!first) text += ",";
    first = false;
    text += "{" + functional_detail::Text(key) + ":" +
            (functional_detail::IsMissing(value) ? std::string() : functional_detail::Text(value)) + "}";
  }
  return text + "}";
}

}  // namespace orvik::generic
