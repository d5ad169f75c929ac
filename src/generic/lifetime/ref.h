#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <type_traits>

#include "generic/lifetime/tracked.h"

namespace orvik::generic {

// The identity of an object, found through its static type or, for an interface, by a cross-cast.
// Objects that are not tracked have the identity that never dies.
template <class T>
LifeId LifeOf(T* object) noexcept {
  if (object == nullptr) return LifeId();
  if constexpr (std::is_base_of_v<Tracked, T>) {
    return static_cast<const Tracked*>(object)->Life();
  } else if constexpr (std::is_polymorphic_v<T>) {
    auto* tracked = dynamic_cast<const Tracked*>(object);
    return tracked != nullptr ? tracked->Life() : LifeId();
  } else {
    return LifeId();
  }
}

// A weak reference to a tracked object: it tests false once the object is destroyed.
// Two references are equal when they name the same object.
template <class T>
class Ref {
 public:
  Ref() noexcept = default;
  Ref(std::nullptr_t) noexcept {}
  Ref(T* object) : _object(object), _life(LifeOf(object)) {
    if (object != nullptr && _life == LifeId())
      throw std::invalid_argument("Ref to an object that is not tracked");
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) noexcept : _object(other.Raw()), _life(other.Life()) {}

  bool IsAlive() const noexcept { return _object != nullptr && _life.IsAlive(); }
  explicit operator bool() const noexcept { return IsAlive(); }

  // The object, or null once it is destroyed.
  T* Get() const noexcept { return IsAlive() ? _object : nullptr; }
  T* operator->() const { return &**this; }
  T& operator*() const {
    if (!IsAlive()) throw std::logic_error("Ref to a destroyed object");
    return *_object;
  }

  // The pointer as it was given, alive or not: for comparisons and conversions only.
  T* Raw() const noexcept { return _object; }
  LifeId Life() const noexcept { return _life; }

  void Reset() noexcept { *this = Ref(); }

  template <class U>
  friend bool operator==(const Ref& a, const Ref<U>& b) noexcept {
    return a.Raw() == nullptr ? b.Raw() == nullptr : a.Life() == b.Life() && b.Raw() != nullptr;
  }
  friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return !a; }

 private:
  T* _object = nullptr;
  LifeId _life;
};

}  // namespace orvik::generic

template <class T>
struct std::hash<orvik::generic::Ref<T>> {
  std::size_t operator()(const orvik::generic::Ref<T>& ref) const noexcept {
    return ref.Raw() == nullptr ? 0 : ref.Life().Hash();
  }
};
