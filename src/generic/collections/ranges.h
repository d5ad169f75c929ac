// Closed ranges of whole and of floating-point numbers, read from config texts such as "(3;7)" or
// "3-7", with membership and random draws.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "generic/random/random.h"

namespace orvik::generic {

class Range {
 public:
  Range() = default;
  // The smaller value becomes the lower bound.
  Range(int32_t lower, int32_t upper)
      : Lower(lower < upper ? lower : upper), Upper(lower < upper ? upper : lower) {}

  // Parentheses stripped from both ends, then split at ";" when there is one, else at "-"; one
  // piece gives both bounds. Throws FormatError for more than two pieces or a piece that is not
  // an integer.
  static Range Parse(std::string_view text);

  // Lower included, Upper excluded; Lower for equal bounds.
  int32_t RandomValue() const { return random_utils::Range(Lower, Upper); }
  int32_t RandomValue(Random& random) const { return random.Next(Lower, Upper); }
  bool Contains(int32_t value) const { return Lower <= value && value <= Upper; }
  // "3-7"; a negative bound makes a text that Parse cannot read back.
  std::string ToString() const { return std::to_string(Lower) + "-" + std::to_string(Upper); }
  bool operator==(const Range&) const = default;

  // Written as they are, without reordering.
  int32_t Lower = 0;
  int32_t Upper = 0;
};

class FloatRange {
 public:
  FloatRange() = default;
  FloatRange(float lower, float upper)
      : _lower(lower >= upper ? upper : lower), _upper(lower >= upper ? lower : upper) {}

  // As Range::Parse; two pieces are read as decimals, a single piece as an integer.
  static FloatRange Parse(std::string_view text);

  float Lower() const { return _lower; }
  float Upper() const { return _upper; }
  float Middle() const { return (_lower + _upper) * 0.5f; }
  float Distance() const { return _upper - _lower; }
  float Lerp(float t) const { return _lower + (_upper - _lower) * t; }
  float GetRandom() const { return _lower == _upper ? _lower : random_utils::Range(_lower, _upper); }
  float GetRandom(Random& random) const {
    return _lower == _upper ? _lower : _lower + (_upper - _lower) * static_cast<float>(random.NextDouble());
  }
  bool Contains(float value) const { return _lower <= value && value <= _upper; }
  bool ContainsExcludeUpper(float value) const { return _lower <= value && value < _upper; }
  // Ranges that only touch intersect.
  bool Intersect(const FloatRange& range) const { return _upper >= range._lower && range._upper >= _lower; }
  float Clamp(float value) const { return value < _lower ? _lower : value > _upper ? _upper : value; }
  // "(0.5;2)", in the shortest invariant form of each bound.
  std::string ToString() const;
  bool operator==(const FloatRange& other) const { return _lower == other._lower && _upper == other._upper; }
  size_t HashCode() const;

 private:
  float _lower = 0;
  float _upper = 0;
};

}  // namespace orvik::generic
