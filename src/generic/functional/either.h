// A two-sided result: a value (the left side) or an exception (the right side), which may be of
// any type. A thin layer over std::variant with the named operations that callers chain.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "generic/functional/maybe.h"

namespace orvik::generic {

template <typename T>
struct IsEither : std::false_type {};
template <typename T, typename E>
struct IsEither<Either<T, E>> : std::true_type {};

template <typename T, typename E>
class Either {
 public:
  using ValueType = T;
  using ExceptionType = E;

  // The exception side holding a default exception.
  Either() : _sides(std::in_place_index<1>) {}

  static Either Left(T value) { return Either(std::in_place_index<0>, std::move(value)); }
  static Either Right(E exception) { return Either(std::in_place_index<1>, std::move(exception)); }

  bool HasValue() const { return _sides.index() == 0; }

  T ValueOr(T alternative) const { return HasValue() ? Value() : std::move(alternative); }
  // The factory takes nothing, or the held exception; it is called only on the exception side.
  template <typename F>
    requires(!std::is_convertible_v<F, T> &&
             (std::is_invocable_v<const F&> || std::is_invocable_v<const F&, const E&>))
  T ValueOr(const F& alternativeFactory) const {
    functional_detail::Require(alternativeFactory, "alternativeFactory");
    return HasValue() ? Value() : CallWithException(alternativeFactory);
  }

  template <typename L, typename R>
  auto Match(const L& left, const R& right) const {
    functional_detail::Require(left, "left");
    functional_detail::Require(right, "right");
    return HasValue() ? std::invoke(left, Value()) : std::invoke(right, Exception());
  }
  template <typename L>
  void MatchLeft(const L& left) const {
    functional_detail::Require(left, "left");
    if (HasValue()) std::invoke(left, Value());
  }
  template <typename R>
  void MatchRight(const R& right) const {
    functional_detail::Require(right, "right");
    if (!HasValue()) std::invoke(right, Exception());
  }
  // A just of the value; the exception is dropped.
  Maybe<T> WithoutException() const { return HasValue() ? Maybe<T>::Just(Value()) : Maybe<T>(); }

  Either Or(T alternative) const { return HasValue() ? *this : Left(std::move(alternative)); }
  template <typename F>
    requires(!std::is_convertible_v<F, T> &&
             (std::is_invocable_v<const F&> || std::is_invocable_v<const F&, const E&>))
  Either Or(const F& alternativeFactory) const {
    functional_detail::Require(alternativeFactory, "alternativeFactory");
    return HasValue() ? *this : Left(CallWithException(alternativeFactory));
  }
  Either Else(Either alternativeOption) const { return HasValue() ? *this : std::move(alternativeOption); }
  template <typename F>
    requires(std::is_invocable_r_v<Either, const F&> || std::is_invocable_r_v<Either, const F&, const E&>)
  Either Else(const F& alternativeOptionFactory) const {
    functional_detail::Require(alternativeOptionFactory, "alternativeOptionFactory");
    return HasValue() ? *this : CallWithException(alternativeOptionFactory);
  }

  template <typename F>
  auto Map(const F& mapping) const -> Either<std::decay_t<std::invoke_result_t<const F&, const T&>>, E> {
    functional_detail::Require(mapping, "mapping");
    using Result = Either<std::decay_t<std::invoke_result_t<const F&, const T&>>, E>;
    return HasValue() ? Result::Left(std::invoke(mapping, Value())) : Result::Right(Exception());
  }
  template <typename F>
  auto MapException(const F& mapping) const
      -> Either<T, std::decay_t<std::invoke_result_t<const F&, const E&>>> {
    functional_detail::Require(mapping, "mapping");
    using Result = Either<T, std::decay_t<std::invoke_result_t<const F&, const E&>>>;
    return HasValue() ? Result::Left(Value()) : Result::Right(std::invoke(mapping, Exception()));
  }
  // The mapping's own two-sided result on the value side.
  template <typename F>
    requires IsEither<std::decay_t<std::invoke_result_t<const F&, const T&>>>::value
  auto FlatMap(const F& mapping) const -> std::decay_t<std::invoke_result_t<const F&, const T&>> {
    functional_detail::Require(mapping, "mapping");
    using Result = std::decay_t<std::invoke_result_t<const F&, const T&>>;
    return HasValue() ? std::invoke(mapping, Value()) : Result::Right(Exception());
  }
  // A mapping to an optional: a nothing becomes the exception side holding `exception`, or the
  // factory's result, made only then. The exception side keeps its own exception.
  template <typename F, typename X>
    requires IsMaybe<std::decay_t<std::invoke_result_t<const F&, const T&>>>::value
  auto FlatMap(const F& mapping, const X& exception) const
      -> Either<typename std::decay_t<std::invoke_result_t<const F&, const T&>>::ValueType, E> {
    functional_detail::Require(mapping, "mapping");
    using Result = Either<typename std::decay_t<std::invoke_result_t<const F&, const T&>>::ValueType, E>;
    if constexpr (std::is_invocable_r_v<E, const X&> && !std::is_convertible_v<X, E>) {
      functional_detail::Require(exception, "exceptionFactory");
    }
    if (!HasValue()) return Result::Right(Exception());
    auto option = std::invoke(mapping, Value());
    if (option.HasValue()) return Result::Left(*option.ToOptional());
    if constexpr (std::is_invocable_r_v<E, const X&> && !std::is_convertible_v<X, E>) {
      return Result::Right(std::invoke(exception));
    } else {
      return Result::Right(exception);
    }
  }

  bool operator==(const Either& other) const { return _sides == other._sides; }

  // 1 or 0 for a missing value or exception, else the held side's own hash.
  size_t HashCode() const {
    if (HasValue()) return functional_detail::IsMissing(Value()) ? 1 : functional_detail::Hash(Value());
    return functional_detail::Hash(Exception());
  }
  // "Left<value>" or "Right<exception>", "null" for a missing reference.
  std::string ToString() const {
    return HasValue() ? "Left<" + functional_detail::Text(Value()) + ">"
                      : "Right<" + functional_detail::Text(Exception()) + ">";
  }

  // The sides, for the helpers of this family; each must only be read on its own side.
  const T& Value() const { return std::get<0>(_sides); }
  const E& Exception() const { return std::get<1>(_sides); }

 private:
  template <size_t I, typename V>
  Either(std::in_place_index_t<I> side, V&& value) : _sides(side, std::forward<V>(value)) {}

  template <typename F>
  decltype(auto) CallWithException(const F& factory) const {
    if constexpr (std::is_invocable_v<const F&, const E&>) {
      return std::invoke(factory, Exception());
    } else {
      return std::invoke(factory);
    }
  }

  std::variant<T, E> _sides;
};

template <typename T>
template <typename R>
  requires(!std::is_invocable_v<const R&>)
Either<T, R> Maybe<T>::WithException(R right) const {
  return _value ? Either<T, R>::Left(*_value) : Either<T, R>::Right(std::move(right));
}

template <typename T>
template <typename F>
  requires std::is_invocable_v<const F&>
Either<T, std::decay_t<std::invoke_result_t<const F&>>> Maybe<T>::WithException(const F& rightFactory) const {
  using Result = Either<T, std::decay_t<std::invoke_result_t<const F&>>>;
  return _value ? Result::Left(*_value) : Result::Right(std::invoke(rightFactory));
}

}  // namespace orvik::generic

template <typename T, typename E>
struct std::hash<orvik::generic::Either<T, E>> {
  size_t operator()(const orvik::generic::Either<T, E>& either) const { return either.HashCode(); }
};
