// Weighted and uniform picks over ranges, sequences and maps, drawn from a caller's generator.
// Every weighted pick adds up the weights, draws d in [0, total) and takes the first item whose
// running sum is above d, so an item of weight 0 is never chosen.
#pragma once

#include <cstdint>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <utility>
#include <vector>

#include "generic/enums/enums.h"
#include "generic/random/random.h"

namespace orvik::generic::random_extensions {

inline int32_t Next(Random& r, int32_t max) {
  int32_t value = r.Next();
  return max == 0 ? value : value % max;
}
inline float NextFloat(Random& r) {
  auto value = static_cast<float>(r.NextDouble());
  return value < 1.0f ? value : 0x1.fffffep-1f;
}
inline bool NextBool(Random& r) { return r.NextDouble() >= 0.5; }
inline int32_t Range(Random& r, int32_t min, int32_t max) { return r.Next(min, max); }
inline float Range(Random& r, float min, float max) { return (max - min) * NextFloat(r) + min; }

// A weighted integer in [min, max), -1 when the weights add up to nothing. `prob` gives an
// integer or a float weight for each integer; float weights are added in single precision.
template <typename Prob>
int32_t Range(Random& r, int32_t min, int32_t max, const Prob& prob) {
  if (min >= max) return -1;
  using Weight = std::invoke_result_t<const Prob&, int32_t>;
  if constexpr (std::is_floating_point_v<Weight>) {
    float total = 0;
    for (int32_t i = min; i < max; ++i) total += static_cast<float>(prob(i));
    if (!(total > 0)) return -1;
    const float d = total * static_cast<float>(r.NextDouble());
    float sum = 0;
    for (int32_t i = min; i < max; ++i) {
      sum += static_cast<float>(prob(i));
      if (sum > d) return i;
    }
  } else {
    uint32_t total = 0;
    for (int32_t i = min; i < max; ++i) total += static_cast<uint32_t>(prob(i));
    if (static_cast<int32_t>(total) <= 0) return -1;
    const int32_t d = r.Next(0, static_cast<int32_t>(total));
    uint32_t sum = 0;
    for (int32_t i = min; i < max; ++i) {
      sum += static_cast<uint32_t>(prob(i));
      if (static_cast<int32_t>(sum) > d) return i;
    }
  }
  return -1;
}

// The position of a weighted element, -1 when the weights add up to less than 1.
template <std::ranges::forward_range R, typename Prob>
int32_t ElementIndex(Random& r, const R& elements, const Prob& prob) {
  uint32_t total = 0;
  for (const auto& item : elements) total += static_cast<uint32_t>(prob(item));
  if (static_cast<int32_t>(total) < 1) return -1;
  const int32_t d = r.Next(0, static_cast<int32_t>(total));
  uint32_t sum = 0;
  int32_t index = 0;
  for (const auto& item : elements) {
    sum += static_cast<uint32_t>(prob(item));
    if (static_cast<int32_t>(sum) > d) return index;
    ++index;
  }
  return -1;
}

// A weighted element; the default value when the weights add up to less than 1.
template <std::ranges::forward_range R, typename Prob>
  requires(!std::is_same_v<bool, std::invoke_result_t<const Prob&, const std::ranges::range_value_t<R>&>>)
auto Element(Random& r, const R& elements, const Prob& prob) -> std::ranges::range_value_t<R> {
  uint32_t total = 0;
  for (const auto& item : elements) total += static_cast<uint32_t>(prob(item));
  if (static_cast<int32_t>(total) < 1) return {};
  const int32_t d = r.Next(0, static_cast<int32_t>(total));
  uint32_t sum = 0;
  for (const auto& item : elements) {
    sum += static_cast<uint32_t>(prob(item));
    if (static_cast<int32_t>(sum) > d) return item;
  }
  return {};
}

// A uniform element; the default value, without drawing, for an empty range.
template <std::ranges::forward_range R>
auto Element(Random& r, R&& elements) -> std::ranges::range_value_t<R> {
  const auto count = static_cast<int32_t>(std::ranges::distance(elements));
  if (count == 0) return {};
  auto it = std::ranges::begin(elements);
  std::advance(it, r.Next(0, count));
  return *it;
}

// A uniform element among those that satisfy the predicate.
template <std::ranges::forward_range R, typename Pred>
  requires std::is_same_v<bool, std::invoke_result_t<const Pred&, const std::ranges::range_value_t<R>&>>
auto ElementWhere(Random& r, const R& elements, const Pred& predicate) -> std::ranges::range_value_t<R> {
  auto matching = elements | std::views::filter(predicate);
  return Element(r, matching);
}

// A key drawn with its mapped integer weight. Throws std::overflow_error when the weights pass 32 bits.
template <typename Map>
auto WeightedKey(Random& r, const Map& weights) -> typename Map::key_type {
  int64_t total = 0;
  for (const auto& [key, weight] : weights) {
    total += weight;
    if (total > INT32_MAX || total < INT32_MIN) throw std::overflow_error("Weights overflow 32 bits");
  }
  if (total < 1) return {};
  const int32_t d = r.Next(0, static_cast<int32_t>(total));
  int64_t sum = 0;
  for (const auto& [key, weight] : weights) {
    sum += weight;
    if (sum > d) return key;
  }
  return {};
}

// A uniform named value of the enumeration.
template <NamedEnum E>
E Enum(Random& r) {
  std::span<const E> values = EnumValues<E>();
  return values.empty() ? E{} : values[static_cast<size_t>(r.Next(0, static_cast<int32_t>(values.size())))];
}
// A weighted named value, in ascending order; the zero value when the weights add up to nothing.
template <NamedEnum E, typename Prob>
E Enum(Random& r, const Prob& prob) {
  return Element(r, EnumValues<E>(), prob);
}

}  // namespace orvik::generic::random_extensions

namespace orvik::generic::random_utils {

// A weighted pick from (value, weight) pairs: the default for none, the only value without a
// draw, and the first value when every weight is 0.
template <typename T>
T GetRandomWeightedValue(const std::vector<std::pair<T, int32_t>>& weightedValues) {
  if (weightedValues.empty()) return T{};
  if (weightedValues.size() == 1) return weightedValues.front().first;
  int64_t total = 0;
  for (const auto& pair : weightedValues) total += pair.second;
  if (total <= 0) return weightedValues.front().first;
  const int64_t d = Range(int64_t{0}, total);
  int64_t sum = 0;
  for (const auto& pair : weightedValues) {
    sum += pair.second;
    if (sum > d) return pair.first;
  }
  return weightedValues.back().first;
}

// The value whose span, laid end to end from 0 with the others of positive length, contains
// `value`; the default when none does.
template <typename T>
T GetValueForRangeOrDefault(const std::vector<std::pair<T, int32_t>>& ranges, int64_t value) {
  int64_t start = 0;
  for (const auto& [item, length] : ranges) {
    if (length <= 0) continue;
    if (value >= start && value < start + length) return item;
    start += length;
  }
  return T{};
}

template <typename Prob>
int32_t Range(int32_t min, int32_t max, const Prob& prob) {
  return random_extensions::Range(Shared(), min, max, prob);
}

}  // namespace orvik::generic::random_utils
