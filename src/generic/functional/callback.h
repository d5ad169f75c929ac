// What the optional and two-sided types need to know about the values and callbacks they are given:
// whether a callback is missing, whether a value is a missing reference, and a value's text form.
#pragma once

#include <fmt/core.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "generic/debug/errors.h"

namespace orvik::generic::functional_detail {

template <typename T>
struct IsStdFunction : std::false_type {};
template <typename R, typename... A>
struct IsStdFunction<std::function<R(A...)>> : std::true_type {};

// Types that can hold "no object": pointers, smart pointers and function wrappers.
template <typename T>
concept Nullable = requires(const T& value) {
  { value == nullptr } -> std::convertible_to<bool>;
};

template <typename T>
bool IsMissing(const T& value) {
  if constexpr (Nullable<T>) {
    return value == nullptr;
  } else {
    return false;
  }
}

// Rejects a missing callback before any work is done, naming the parameter.
template <typename F>
void Require(const F& callback, const char* paramName) {
  if constexpr (std::is_pointer_v<F> || std::is_member_pointer_v<F> || IsStdFunction<F>::value) {
    if (callback == nullptr) throw ArgumentError(paramName);
  }
}

template <typename T>
std::string Text(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (Nullable<T>) {
    if (value == nullptr) return "null";
    if constexpr (requires { value->ToString(); }) {
      return value->ToString();
    } else if constexpr (requires { *value; } &&
                         fmt::is_formattable<std::remove_cvref_t<decltype(*value)>>::value) {
      return Text(*value);
    } else if constexpr (requires { &*value; }) {
      return fmt::format("{}", static_cast<const void*>(&*value));
    } else {
      return "function";
    }
  } else if constexpr (requires { value.ToString(); }) {
    return value.ToString();
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else {
    return fmt::format("{}", value);
  }
}

template <typename T>
size_t Hash(const T& value) {
  if constexpr (Nullable<T>) {
    if (value == nullptr) return 0;
  }
  return std::hash<T>{}(value);
}

}  // namespace orvik::generic::functional_detail
