#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>

#include "generic/time/date_time.h"

namespace orvik::framework {

// A mutable box of one value that a caller shares with a routine, which leaves its result in it.
template <class T>
class ValueWrapper {
 public:
  // Also the conversion from a bare value: a plain wrapper, never one of the named ones.
  ValueWrapper(T value) : _value(std::move(value)) {}
  virtual ~ValueWrapper() = default;

  const T& Value() const { return _value; }
  void Set(T value) { _value = std::move(value); }
  operator const T&() const { return _value; }

  // Equal when the two held values are.
  bool Equals(const ValueWrapper* other) const { return other != nullptr && _value == other->_value; }
  // The same, but only between wrappers of exactly the same class.
  bool EqualsObject(const ValueWrapper* other) const {
    if (other == nullptr) return false;
    if (other == this) return true;
    return typeid(*this) == typeid(*other) && Equals(other);
  }
  std::size_t Hash() const { return std::hash<T>()(_value); }

 private:
  T _value;
};

class Bool final : public ValueWrapper<bool> {
 public:
  using ValueWrapper::ValueWrapper;
  static std::shared_ptr<Bool> True() { return std::make_shared<Bool>(true); }
  static std::shared_ptr<Bool> False() { return std::make_shared<Bool>(false); }
  static std::shared_ptr<Bool> Default() { return False(); }
};

class Byte final : public ValueWrapper<std::uint8_t> {
 public:
  using ValueWrapper::ValueWrapper;
};

class Int final : public ValueWrapper<std::int32_t> {
 public:
  using ValueWrapper::ValueWrapper;
  static std::shared_ptr<Int> Zero() { return std::make_shared<Int>(0); }
  static std::shared_ptr<Int> Default() { return Zero(); }
};

class Long final : public ValueWrapper<std::int64_t> {
 public:
  using ValueWrapper::ValueWrapper;
  static std::shared_ptr<Long> Zero() { return std::make_shared<Long>(0); }
  static std::shared_ptr<Long> Default() { return Zero(); }
};

class UShort final : public ValueWrapper<std::uint16_t> {
 public:
  using ValueWrapper::ValueWrapper;
};

class Float final : public ValueWrapper<float> {
 public:
  using ValueWrapper::ValueWrapper;
};

class DuteTime final : public ValueWrapper<generic::DateTime> {
 public:
  using ValueWrapper::ValueWrapper;
};

// A double fixed at construction: no Set, no equality.
class Double final {
 public:
  explicit Double(double value) : _value(value) {}
  double Value() const { return _value; }

 private:
  double _value;
};

// A new wrapper holding the value: the named wrapper of its type, a plain one for any other value type.
inline std::shared_ptr<Int> Wrap(std::int32_t value) { return std::make_shared<Int>(value); }
inline std::shared_ptr<Double> Wrap(double value) { return std::make_shared<Double>(value); }
inline std::shared_ptr<Float> Wrap(float value) { return std::make_shared<Float>(value); }
inline std::shared_ptr<Bool> Wrap(bool value) { return std::make_shared<Bool>(value); }
inline std::shared_ptr<Long> Wrap(std::int64_t value) { return std::make_shared<Long>(value); }
inline std::shared_ptr<UShort> Wrap(std::uint16_t value) { return std::make_shared<UShort>(value); }
inline std::shared_ptr<DuteTime> Wrap(generic::DateTime value) { return std::make_shared<DuteTime>(value); }
template <class T>
  requires(!std::is_pointer_v<T>)
std::shared_ptr<ValueWrapper<T>> Wrap(T value) {
  return std::make_shared<ValueWrapper<T>>(std::move(value));
}

}  // namespace orvik::framework

template <class T>
struct std::hash<orvik::framework::ValueWrapper<T>> {
  std::size_t operator()(const orvik::framework::ValueWrapper<T>& wrapper) const { return wrapper.Hash(); }
};
