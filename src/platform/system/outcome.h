#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace orvik::platform {

// Raw bytes as the services read, write and send them.
using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline ByteView AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
inline std::string_view AsText(ByteView bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
inline Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Why an operation failed, in a sentence that names the file, address or key involved.
struct Error {
  std::string message;
};

// The value of an operation that can fail, or the error that says why it did.
template <class T>
class [[nodiscard]] Outcome {
 public:
  Outcome(T value) : _state(std::in_place_index<0>, std::move(value)) {}
  Outcome(Error error) : _state(std::in_place_index<1>, std::move(error)) {}

  bool Ok() const { return _state.index() == 0; }
  explicit operator bool() const { return Ok(); }

  T& Value() & { return std::get<0>(_state); }
  const T& Value() const& { return std::get<0>(_state); }
  T&& Value() && { return std::get<0>(std::move(_state)); }
  T* operator->() { return &Value(); }
  const T* operator->() const { return &Value(); }
  T& operator*() & { return Value(); }
  const T& operator*() const& { return Value(); }

  // The error text; empty when the operation succeeded.
  const std::string& ErrorText() const {
    static const std::string kNone;
    return Ok() ? kNone : std::get<1>(_state).message;
  }

 private:
  std::variant<T, Error> _state;
};

// Success or the error of an operation that gives no value.
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Error error) : _error(std::move(error.message)), _failed(true) {}
  static Status Success() { return {}; }

  bool Ok() const { return !_failed; }
  explicit operator bool() const { return Ok(); }
  const std::string& ErrorText() const { return _error; }

 private:
  std::string _error;
  bool _failed = false;
};

}  // namespace orvik::platform
