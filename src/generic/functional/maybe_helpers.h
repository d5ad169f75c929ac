// Free functions that lift plain values into optionals and join optionals with maps and ranges.
#pragma once

#include <optional>
#include <ranges>
#include <utility>

#include "generic/functional/maybe.h"

namespace orvik::generic {

template <typename T>
Maybe<std::decay_t<T>> ToJust(T&& value) {
  return Just(std::forward<T>(value));
}
template <typename T>
Maybe<T> ToNothing(const T& /*value*/) {
  return Maybe<T>();
}
template <typename T, typename P>
Maybe<T> JustWhen(T value, const P& predicate) {
  functional_detail::Require(predicate, "predicate");
  return std::invoke(predicate, value) ? Maybe<T>::Just(std::move(value)) : Maybe<T>();
}
template <typename T, typename P>
Maybe<T> NothingWhen(T value, const P& predicate) {
  functional_detail::Require(predicate, "predicate");
  return std::invoke(predicate, value) ? Maybe<T>() : Maybe<T>::Just(std::move(value));
}
// A nothing for a missing reference; always a just for types that cannot be missing.
template <typename T>
Maybe<T> ToMaybeNotNull(T value) {
  return functional_detail::IsMissing(value) ? Maybe<T>() : Maybe<T>::Just(std::move(value));
}
template <typename T>
Maybe<T> ToMaybe(std::optional<T> value) {
  return Maybe<T>(std::move(value));
}
template <typename T>
Maybe<T> Flatten(const Maybe<Maybe<T>>& option) {
  return option.ValueOrDefault();
}

// A just of the entry when the map holds the key.
template <typename Map, typename Key>
auto LookUp(const Map& map, const Key& key) -> Maybe<typename Map::mapped_type> {
  auto found = map.find(key);
  if (found == map.end()) return {};
  return Maybe<typename Map::mapped_type>::Just(found->second);
}

// The first item, a just even when it is a missing reference; reads at most one item.
template <std::ranges::input_range R>
auto FirstOrNothing(R&& source) -> Maybe<std::ranges::range_value_t<R>> {
  auto it = std::ranges::begin(source);
  if (it == std::ranges::end(source)) return {};
  return Maybe<std::ranges::range_value_t<R>>::Just(*it);
}
template <std::ranges::input_range R, typename P>
auto FirstOrNothing(R&& source, const P& predicate) -> Maybe<std::ranges::range_value_t<R>> {
  functional_detail::Require(predicate, "predicate");
  for (auto&& item : source) {
    if (std::invoke(predicate, item)) return Maybe<std::ranges::range_value_t<R>>::Just(item);
  }
  return {};
}

// Lazy views over ranges of optionals: the justs, the justs that satisfy a predicate, and every
// item mapped with Map (nothings stay in place).
template <std::ranges::viewable_range R>
auto FilterNothings(R&& source) {
  return std::views::filter(std::forward<R>(source), [](const auto& item) { return item.HasValue(); });
}
template <std::ranges::viewable_range R, typename P>
auto Where(R&& source, P predicate) {
  functional_detail::Require(predicate, "predicate");
  return std::views::filter(std::forward<R>(source), [predicate = std::move(predicate)](const auto& item) {
    return item.Map(predicate).ValueOrDefault();
  });
}
template <std::ranges::viewable_range R, typename F>
auto Select(R&& source, F selector) {
  functional_detail::Require(selector, "selector");
  return std::views::transform(std::forward<R>(source), [selector = std::move(selector)](const auto& item) {
    return item.Map(selector);
  });
}

// The query names of the single-optional operations: Map, FlatMap and Filter, checking "selector"
// or "predicate".
template <typename T, typename F>
auto Select(const Maybe<T>& source, const F& selector) {
  functional_detail::Require(selector, "selector");
  return source.Map(selector);
}
template <typename T, typename F>
auto SelectMany(const Maybe<T>& source, const F& selector) {
  functional_detail::Require(selector, "selector");
  return source.FlatMap(selector);
}
template <typename T, typename P>
Maybe<T> Where(const Maybe<T>& source, const P& predicate) {
  functional_detail::Require(predicate, "predicate");
  return source.Filter(predicate);
}

}  // namespace orvik::generic
