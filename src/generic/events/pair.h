#pragma once

#include <cstddef>
#include <functional>

namespace orvik::generic {

// Two values of one type, compared and hashed item by item.
template <class T>
struct Pair {
  T First{};
  T Second{};

  static Pair Create(T first, T second) { return Pair{std::move(first), std::move(second)}; }
  friend bool operator==(const Pair&, const Pair&) = default;
};

}  // namespace orvik::generic

template <class T>
struct std::hash<orvik::generic::Pair<T>> {
  std::size_t operator()(const orvik::generic::Pair<T>& pair) const {
    std::size_t first = std::hash<T>()(pair.First);
    return first * 31 + std::hash<T>()(pair.Second);
  }
};
