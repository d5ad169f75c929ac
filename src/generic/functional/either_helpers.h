// Free functions that lift plain values, standard optionals and nested results into two-sided
// results, and read a result whose two sides have one type.
#pragma once

#include <optional>
#include <utility>

#include "generic/functional/either.h"

namespace orvik::generic {

template <typename E, typename T>
Either<T, E> ToLeft(T value) {
  return Either<T, E>::Left(std::move(value));
}
template <typename T, typename E>
Either<T, E> ToRight(const T& /*value*/, E exception) {
  return Either<T, E>::Right(std::move(exception));
}

namespace functional_detail {
template <typename E, typename X>
E MakeException(const X& exception) {
  if constexpr (std::is_invocable_r_v<E, const X&> && !std::is_convertible_v<X, E>) {
    return std::invoke(exception);
  } else {
    return exception;
  }
}
template <typename E, typename X>
void RequireFactory(const X& exception) {
  if constexpr (std::is_invocable_r_v<E, const X&> && !std::is_convertible_v<X, E>) {
    Require(exception, "exceptionFactory");
  }
}
}  // namespace functional_detail

// The value side when the predicate holds, else the exception side holding `exception` or the
// factory's result, made only then.
template <typename E, typename T, typename P, typename X>
Either<T, E> LeftWhen(T value, const P& predicate, const X& exception) {
  functional_detail::Require(predicate, "predicate");
  functional_detail::RequireFactory<E>(exception);
  if (std::invoke(predicate, value)) return Either<T, E>::Left(std::move(value));
  return Either<T, E>::Right(functional_detail::MakeException<E>(exception));
}
template <typename E, typename T, typename P, typename X>
Either<T, E> RightWhen(T value, const P& predicate, const X& exception) {
  functional_detail::Require(predicate, "predicate");
  functional_detail::RequireFactory<E>(exception);
  if (!std::invoke(predicate, value)) return Either<T, E>::Left(std::move(value));
  return Either<T, E>::Right(functional_detail::MakeException<E>(exception));
}
// The exception side for a missing reference.
template <typename E, typename T, typename X>
Either<T, E> ToEitherNotNull(T value, const X& exception) {
  functional_detail::RequireFactory<E>(exception);
  if (!functional_detail::IsMissing(value)) return Either<T, E>::Left(std::move(value));
  return Either<T, E>::Right(functional_detail::MakeException<E>(exception));
}
template <typename E, typename T, typename X>
Either<T, E> ToEither(const std::optional<T>& value, const X& exception) {
  functional_detail::RequireFactory<E>(exception);
  if (value) return Either<T, E>::Left(*value);
  return Either<T, E>::Right(functional_detail::MakeException<E>(exception));
}

template <typename T>
T ValueOrException(const Either<T, T>& option) {
  return option.HasValue() ? option.Value() : option.Exception();
}

template <typename T, typename E>
Either<T, E> Flatten(const Either<Either<T, E>, E>& option) {
  return option.HasValue() ? option.Value() : Either<T, E>::Right(option.Exception());
}

// The query names of Map and FlatMap, checking "selector".
template <typename T, typename E, typename F>
auto Select(const Either<T, E>& source, const F& selector) {
  functional_detail::Require(selector, "selector");
  return source.Map(selector);
}
template <typename T, typename E, typename F>
auto SelectMany(const Either<T, E>& source, const F& selector) {
  functional_detail::Require(selector, "selector");
  return source.FlatMap(selector);
}

}  // namespace orvik::generic
