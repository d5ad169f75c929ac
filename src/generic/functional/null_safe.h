// Null-safe steps over pointers, ranges and maps that may be missing, checks that return what
// they checked, report hooks that return the caller's fallback, and guarded calls.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <ranges>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "generic/debug/errors.h"

namespace orvik::generic {

namespace maybe_objects {

// Calls `action` with a present source; returns the source either way.
template <typename P, typename F>
const P& Do(const P& source, const F& action) {
  if (source != nullptr) action(source);
  return source;
}
// The source when present and satisfying the condition, else the default.
template <typename P, typename F>
P If(const P& source, const F& condition, P defaultValue) {
  return source != nullptr && condition(source) ? source : std::move(defaultValue);
}
template <typename P, typename F, typename R>
R Return(const P& source, const F& func, R defaultValue) {
  return source != nullptr ? static_cast<R>(func(source)) : std::move(defaultValue);
}
// The source when present, else the value or the factory's result.
template <typename P, typename V>
P Recover(const P& source, const V& valueOrFactory) {
  if (source != nullptr) return source;
  if constexpr (std::is_invocable_v<const V&>) {
    return valueOrFactory();
  } else {
    return valueOrFactory;
  }
}
// The source as a T when it is one, else the default.
template <typename T, typename B>
T* ToType(B* source, T* defaultValue) {
  T* cast = dynamic_cast<T*>(source);
  return cast != nullptr ? cast : defaultValue;
}

}  // namespace maybe_objects

namespace maybe_ranges {

// Calls `action` on every item, with its position when it takes one; a missing range does nothing.
template <typename P, typename F>
const P& ForEach(const P& source, const F& action) {
  if (source == nullptr) return source;
  int32_t index = 0;
  for (const auto& item : *source) {
    if constexpr (std::is_invocable_v<const F&, decltype(item), int32_t>) {
      action(item, index++);
    } else {
      action(item);
    }
  }
  return source;
}
// The item at `index`, or the default at or past the end. Throws ArgumentError for a missing
// range, std::out_of_range for a negative index.
template <typename P>
auto ByIndex(const P& source, int32_t index) -> std::ranges::range_value_t<decltype(*source)> {
  if (source == nullptr) throw ArgumentError("source");
  if (index < 0) throw std::out_of_range("index is negative");
  auto it = std::ranges::begin(*source);
  for (int32_t i = 0; i < index && it != std::ranges::end(*source); ++i) ++it;
  if (it == std::ranges::end(*source)) return {};
  return *it;
}

}  // namespace maybe_ranges

namespace maybe_maps {

// The stored value, even a missing one, or the default for a missing map or key.
template <typename P, typename K, typename V>
V ByKey(const P& source, const K& key, V defaultValue) {
  if (source == nullptr) return defaultValue;
  auto found = source->find(key);
  return found == source->end() ? std::move(defaultValue) : found->second;
}
template <typename P, typename K>
auto ByKeyOrDefault(const P& source, const K& key) {
  return ByKey(source, key, typename std::remove_cvref_t<decltype(*source)>::mapped_type{});
}

}  // namespace maybe_maps

// Checks that return the checked value, and report hooks that return the caller's fallback.
namespace argument_check {

// The source when the condition holds; else throws what `exceptionSource(source)` gives.
template <typename T, typename C, typename E>
  requires std::is_invocable_v<const E&, const T&>
const T& Check(const T& source, const C& condition, const E& exceptionSource) {
  if (!condition(source)) throw exceptionSource(source);
  return source;
}
// The source when present; else throws the given error.
template <typename P, typename E>
const P& CheckNull(const P& source, const E& exception) {
  if (source != nullptr) return source;
  if constexpr (std::is_invocable_v<const E&>) {
    throw exception();
  } else {
    throw exception;
  }
}
// Report hooks: silent in this build, they hand back the caller's fallback.
template <typename T>
T Error(std::string_view /*owner*/, std::string_view /*error*/, T value) {
  return value;
}
template <typename T>
T Warning(std::string_view /*owner*/, std::string_view /*warning*/, T value) {
  return value;
}
inline bool Error(std::string_view owner, std::string_view error) { return Error(owner, error, false); }
inline bool Warning(std::string_view owner, std::string_view warning) {
  return Warning(owner, warning, false);
}

}  // namespace argument_check

// Runs `action`; on an error passes it to `onFail` and returns false.
template <typename F>
bool Try(const F& action, const std::function<void(const std::exception&)>& onFail = {}) {
  try {
    action();
    return true;
  } catch (const std::exception& error) {
    if (onFail) onFail(error);
    return false;
  }
}
// The action's result, or on an error the default after passing the error to `onFail`.
template <typename F>
auto TryFunc(const F& action, const std::function<void(const std::exception&)>& onFail = {}) {
  using R = std::invoke_result_t<const F&>;
  try {
    return action();
  } catch (const std::exception& error) {
    if (onFail) onFail(error);
    return R{};
  }
}

}  // namespace orvik::generic
