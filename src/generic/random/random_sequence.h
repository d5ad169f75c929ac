// A reproducible sequence from a 32-bit seed: the n-th value depends only on the seed and n, so
// every party that knows the seed draws the same numbers.
#pragma once

#include <cmath>
#include <cstdint>

namespace orvik::generic {

class RandomSequence {
 public:
  explicit RandomSequence(int32_t seed) : _seed(seed), _geed(Fraction(static_cast<double>(seed) / kE)) {}

  int32_t Seed() const { return _seed; }
  double Geed() const { return _geed; }

  // frac(Geed * (number * number + 1)), the product wrapping at 32 bits.
  double Take(int32_t number) const {
    const auto square = static_cast<uint32_t>(number) * static_cast<uint32_t>(number) + 1u;
    return Fraction(_geed * static_cast<double>(static_cast<int32_t>(square)));
  }
  // min + floor(Take(number) * (max - min)), the span wrapping at 32 bits.
  int32_t Take(int32_t number, int32_t min, int32_t max) const {
    const auto span = static_cast<int32_t>(static_cast<uint32_t>(max) - static_cast<uint32_t>(min));
    const double value = min + std::floor(Take(number) * static_cast<double>(span));
    // A span that wrapped can reach past the 32-bit range; the conversion saturates there.
    return value >= 2147483647.0    ? INT32_MAX
           : value <= -2147483648.0 ? INT32_MIN
                                    : static_cast<int32_t>(value);
  }

 private:
  static constexpr double kE = 2.718281828459045;
  static double Fraction(double x) { return x - std::floor(x); }

  int32_t _seed;
  double _geed;
};

}  // namespace orvik::generic
