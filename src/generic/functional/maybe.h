// An optional value: a just holding one value, or a nothing. A thin layer over std::optional
// with the named operations that callers chain instead of testing by hand.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "generic/functional/callback.h"

namespace orvik::generic {

template <typename T, typename E>
class Either;

template <typename T>
class Maybe;

template <typename T>
struct IsMaybe : std::false_type {};
template <typename T>
struct IsMaybe<Maybe<T>> : std::true_type {};

template <typename T>
class Maybe {
 public:
  using ValueType = T;

  // A nothing.
  Maybe() = default;
  // From the standard optional: a just when it holds a value.
  Maybe(std::optional<T> value) : _value(std::move(value)) {}  // NOLINT(google-explicit-constructor)

  static Maybe Just(T value) { return Maybe(std::optional<T>(std::move(value))); }
  static Maybe Nothing() { return Maybe(); }

  bool HasValue() const { return _value.has_value(); }
  const std::optional<T>& ToOptional() const { return _value; }

  // The held value, or `alternative` for a nothing.
  T ValueOr(T alternative) const { return _value ? *_value : std::move(alternative); }
  // The held value, or the factory's result, which is only made for a nothing.
  template <typename F>
    requires(std::is_invocable_r_v<T, const F&> && !std::is_convertible_v<F, T>)
  T ValueOr(const F& alternativeFactory) const {
    functional_detail::Require(alternativeFactory, "alternativeFactory");
    return _value ? *_value : std::invoke(alternativeFactory);
  }
  T ValueOrDefault() const { return _value ? *_value : T{}; }

  // Calls exactly one of the two and returns its result, which may be void.
  template <typename J, typename N>
  auto Match(const J& just, const N& nothing) const {
    functional_detail::Require(just, "just");
    functional_detail::Require(nothing, "nothing");
    return _value ? std::invoke(just, *_value) : std::invoke(nothing);
  }
  template <typename J>
  void MatchJust(const J& just) const {
    functional_detail::Require(just, "just");
    if (_value) std::invoke(just, *_value);
  }
  template <typename N>
  void MatchNothing(const N& nothing) const {
    functional_detail::Require(nothing, "nothing");
    if (!_value) std::invoke(nothing);
  }

  // This just, or a just of the alternative; a just even when the alternative is a missing reference.
  Maybe Or(T alternative) const { return _value ? *this : Just(std::move(alternative)); }
  template <typename F>
    requires(std::is_invocable_r_v<T, const F&> && !std::is_convertible_v<F, T>)
  Maybe Or(const F& alternativeFactory) const {
    functional_detail::Require(alternativeFactory, "alternativeFactory");
    return _value ? *this : Just(std::invoke(alternativeFactory));
  }
  Maybe Else(Maybe alternativeOption) const { return _value ? *this : std::move(alternativeOption); }
  template <typename F>
    requires std::is_invocable_r_v<Maybe, const F&>
  Maybe Else(const F& alternativeOptionFactory) const {
    functional_detail::Require(alternativeOptionFactory, "alternativeOptionFactory");
    return _value ? *this : std::invoke(alternativeOptionFactory);
  }

  // A just of the mapping's result, even a missing reference; a nothing stays a nothing.
  template <typename F>
  auto Map(const F& mapping) const -> Maybe<std::decay_t<std::invoke_result_t<const F&, const T&>>> {
    functional_detail::Require(mapping, "mapping");
    using Result = std::decay_t<std::invoke_result_t<const F&, const T&>>;
    return _value ? Maybe<Result>::Just(std::invoke(mapping, *_value)) : Maybe<Result>();
  }
  // The mapping's own optional; a mapping to a two-sided result keeps its value side and drops
  // its exception.
  template <typename F>
  auto FlatMap(const F& mapping) const {
    functional_detail::Require(mapping, "mapping");
    using Returned = std::decay_t<std::invoke_result_t<const F&, const T&>>;
    if constexpr (IsMaybe<Returned>::value) {
      return _value ? std::invoke(mapping, *_value) : Returned();
    } else {
      using Result = Maybe<typename Returned::ValueType>;
      return _value ? std::invoke(mapping, *_value).WithoutException() : Result();
    }
  }
  Maybe Filter(bool condition) const { return _value && condition ? *this : Maybe(); }
  template <typename P>
    requires std::is_invocable_r_v<bool, const P&, const T&>
  Maybe Filter(const P& predicate) const {
    functional_detail::Require(predicate, "predicate");
    return _value && std::invoke(predicate, *_value) ? *this : Maybe();
  }
  // A just holding a missing reference becomes a nothing.
  Maybe NotNull() const { return _value && functional_detail::IsMissing(*_value) ? Maybe() : *this; }

  // The value side for a just, the exception side holding `right` for a nothing.
  template <typename R>
    requires(!std::is_invocable_v<const R&>)
  Either<T, R> WithException(R right) const;
  // As above; the factory is called only for a nothing.
  template <typename F>
    requires std::is_invocable_v<const F&>
  Either<T, std::decay_t<std::invoke_result_t<const F&>>> WithException(const F& rightFactory) const;

  // Two nothings are equal; two justs compare their values.
  bool operator==(const Maybe& other) const { return _value == other._value; }

  // 0 for a nothing, 1 for a just of a missing reference, else the value's own hash.
  size_t HashCode() const {
    if (!_value) return 0;
    if (functional_detail::IsMissing(*_value)) return 1;
    return functional_detail::Hash(*_value);
  }
  // "Nothing", "Just<null>" or "Just<value>".
  std::string ToString() const {
    if (!_value) return "Nothing";
    return "Just<" + functional_detail::Text(*_value) + ">";
  }

 private:
  std::optional<T> _value;
};

// A just holding `value`; the value is not tested.
template <typename T>
Maybe<std::decay_t<T>> Just(T&& value) {
  return Maybe<std::decay_t<T>>::Just(std::forward<T>(value));
}

template <typename T>
Maybe<T> Nothing() {
  return Maybe<T>();
}

}  // namespace orvik::generic

template <typename T>
struct std::hash<orvik::generic::Maybe<T>> {
  size_t operator()(const orvik::generic::Maybe<T>& maybe) const { return maybe.HashCode(); }
};
