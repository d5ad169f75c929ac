// Triples of one type: an immutable one that can be walked, and a mutable one indexed 0 to 2.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace orvik::generic {

template <typename T>
struct Triplet {
  T Item1{};
  T Item2{};
  T Item3{};

  std::array<T, 3> Items() const { return {Item1, Item2, Item3}; }
  bool operator==(const Triplet&) const = default;
};

template <typename T>
struct Triplus {
  T Item0{};
  T Item1{};
  T Item2{};

  static constexpr int32_t Count() { return 3; }
  // Throws std::out_of_range for an index above 2.
  T& operator[](uint8_t index) { return *Slot(this, index); }
  const T& operator[](uint8_t index) const { return *Slot(this, index); }
  // A copy of the three values, taken now.
  std::array<T, 3> Items() const { return {Item0, Item1, Item2}; }
  bool operator==(const Triplus&) const = default;

 private:
  template <typename Self>
  static auto* Slot(Self* self, uint8_t index) {
    switch (index) {
      case 0:
        return &self->Item0;
      case 1:
        return &self->Item1;
      case 2:
        return &self->Item2;
      default:
        throw std::out_of_range("Index " + std::to_string(index) + " out of 0,1,2 ");
    }
  }
};

}  // namespace orvik::generic
