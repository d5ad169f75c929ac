#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace orvik::generic {

class Json;

enum class QuadStringFormat : std::uint8_t {
  ScientificApproximate = 0,
  ScientificExact = 1,
  HexExponential = 2,
  DecimalExponential = 3,
};

// The number type of every game amount: a binary floating-point value with a 64-bit significand and a
// 64-bit signed exponent. Arithmetic truncates toward zero, overflow gives a signed infinity and
// underflow zero; the bits are exactly those the server computes, so none of it may be "improved".
//
// The value of a finite Quad is M * 2^Exponent() with M = 2^63 + (SignificandBits() & ~2^63), negated
// when bit 63 of SignificandBits() is set. The exponent is stored with its top bit flipped, so that a
// Quad of all-zero bits is Zero, and the four special values have the four smallest stored codes.
class Quad {
 public:
  static constexpr std::int64_t zeroExponent = INT64_MIN;
  static constexpr std::int64_t infinityExponent = INT64_MIN + 1;
  static constexpr std::int64_t negativeInfinityExponent = INT64_MIN + 2;
  static constexpr std::int64_t notANumberExponent = INT64_MIN + 3;
  static constexpr std::int64_t exponentLowerBound = INT64_MIN + 65;
  static constexpr std::int64_t exponentUpperBound = INT64_MAX - 65;
  static constexpr std::uint64_t highestBit = 0x8000000000000000ULL;
  static constexpr std::uint64_t secondHighestBit = 0x4000000000000000ULL;
  static constexpr std::uint64_t lowWordMask = 0xFFFFFFFFULL;
  static constexpr std::uint64_t highWordMask = 0xFFFFFFFF00000000ULL;
  static constexpr double base2to10Multiplier = 0.3010299956639812;

  static const Quad Zero;
  static const Quad One;
  static const Quad PositiveInfinity;
  static const Quad NegativeInfinity;
  static const Quad NaN;
  static const Quad MaxValue;
  static const Quad MinValue;
  static const Quad Epsilon;

  // Zero.
  constexpr Quad() = default;
  // Stores both words as given, without normalising or testing.
  static constexpr Quad FromBits(std::uint64_t significandBits, std::int64_t exponent) {
    Quad q;
    q._significandBits = significandBits;
    q._exponent = static_cast<std::uint64_t>(exponent) ^ highestBit;
    return q;
  }
  // significand * 2^exponent, normalised; an exponent beyond the bounds gives zero or an infinity.
  Quad(std::int64_t significand, std::int64_t exponent);
  // Exact conversions.
  Quad(std::int64_t value) : Quad(value, 0) {}
  Quad(int value) : Quad(static_cast<std::int64_t>(value), 0) {}
  Quad(double value);
  static Quad FromUnsigned(std::uint64_t value);

  constexpr std::uint64_t SignificandBits() const { return _significandBits; }
  constexpr std::int64_t Exponent() const { return static_cast<std::int64_t>(_exponent ^ highestBit); }
  constexpr void SetSignificandBits(std::uint64_t bits) { _significandBits = bits; }
  constexpr void SetExponent(std::int64_t exponent) {
    _exponent = static_cast<std::uint64_t>(exponent) ^ highestBit;
  }
  // The stored (biased) exponent word: 0 to 3 for the special values.
  constexpr std::uint64_t StoredExponent() const { return _exponent; }

  constexpr bool IsSpecial() const { return _exponent < 4; }
  constexpr bool IsFinite() const { return _exponent >= 4; }
  constexpr bool IsNegativeFinite() const { return _exponent >= 4 && (_significandBits & highestBit) != 0; }

  // Truncating conversions. To double: saturates to the infinities and flushes to +0.0. To the
  // integers: throws std::out_of_range (negative to unsigned) or std::domain_error otherwise.
  explicit operator double() const;
  explicit operator std::int64_t() const;
  explicit operator std::uint64_t() const;

  // Addition of two finite values of one sign and multiplication of two finite values are written
  // here, so that they inline into loops; every other case goes to the out-of-line code.
  friend Quad operator+(Quad a, Quad b) {
    if (a.IsFinite() && b.IsFinite() && ((a._significandBits ^ b._significandBits) & highestBit) == 0) {
      Quad large = b.Exponent() > a.Exponent() ? b : a;
      Quad small = b.Exponent() > a.Exponent() ? a : b;
      std::uint64_t difference =
          static_cast<std::uint64_t>(large.Exponent()) - static_cast<std::uint64_t>(small.Exponent());
      if (difference >= 64) return large;
      if (difference > 0) {
        std::uint64_t ml = large._significandBits | highestBit;
        std::uint64_t sum = ml + ((small._significandBits | highestBit) >> difference);
        // Without a carry the sum keeps the larger exponent; a carry needs the range test below.
        if (sum >= ml)
          return FromBits((large._significandBits & highestBit) | (sum & ~highestBit), large.Exponent());
      }
    }
    return AddSlow(a, b);
  }
  friend Quad operator-(Quad a, Quad b);
  friend Quad operator*(Quad a, Quad b) {
    if (a.IsSpecial() || b.IsSpecial()) return MultiplySlow(a, b);
    std::uint64_t m1 = a._significandBits | highestBit;
    std::uint64_t m2 = b._significandBits | highestBit;
    // Three of the four partial products, as the server forms them: not the exact high word.
    std::uint64_t h1 = m1 >> 32;
    std::uint64_t l1 = m1 & lowWordMask;
    std::uint64_t h2 = m2 >> 32;
    std::uint64_t l2 = m2 & lowWordMask;
    std::uint64_t p = ((h1 * l2) >> 32) + h1 * h2 + ((l1 * h2) >> 32);
    std::uint64_t sign = (a._significandBits ^ b._significandBits) & highestBit;
    std::int64_t shift = (p & highestBit) ? 64 : 63;
    if (!(p & highestBit)) p <<= 1;
    std::int64_t e1 = a.Exponent();
    std::int64_t e2 = b.Exponent();
    // Sums that stay well inside the bounds need no test; the rest go through the range rule.
    if (e1 > -(INT64_C(1) << 61) && e1 < (INT64_C(1) << 61) && e2 > -(INT64_C(1) << 61) &&
        e2 < (INT64_C(1) << 61)) {
      return FromBits(sign | (p & ~highestBit), e1 + e2 + shift);
    }
    return MultiplySlow(a, b);
  }
  friend Quad operator/(Quad a, Quad b);
  friend Quad operator%(Quad a, Quad b);
  friend Quad operator-(Quad a);
  friend Quad operator<<(Quad a, std::int32_t count) { return LeftShift(a, count); }
  friend Quad operator>>(Quad a, std::int32_t count) { return RightShift(a, count); }
  Quad& operator+=(Quad other) { return *this = *this + other; }
  Quad& operator-=(Quad other) { return *this = *this - other; }
  Quad& operator*=(Quad other) { return *this = *this * other; }
  Quad& operator/=(Quad other) { return *this = *this / other; }
  Quad& operator++();
  Quad operator++(int);
  Quad& operator--();
  Quad operator--(int);

  // NaN is unequal to everything, itself included; every ordered comparison with NaN is false.
  friend bool operator==(Quad a, Quad b) {
    return a._significandBits == b._significandBits && a._exponent == b._exponent && a._exponent != 3;
  }
  friend bool operator!=(Quad a, Quad b) { return !(a == b); }
  friend bool operator<(Quad a, Quad b);
  friend bool operator>(Quad a, Quad b) { return b < a; }
  friend bool operator<=(Quad a, Quad b);
  friend bool operator>=(Quad a, Quad b) { return b <= a; }
  // -1, 0 or 1; 0 also when either side is NaN.
  int CompareTo(Quad other) const;
  // This value as a double compared with the double.
  int CompareTo(double other) const;

  // In-place arithmetic, the double operand converted exactly first.
  void Add(Quad other) { *this = *this + other; }
  void Add(double other) { *this = *this + Quad(other); }
  void Subtract(Quad other) { *this = *this - other; }
  void Subtract(double other) { *this = *this - Quad(other); }
  void Multiply(Quad other) { *this = *this * other; }
  void Multiply(double other) { *this = *this * Quad(other); }
  void Divide(Quad other) { *this = *this / other; }
  void Divide(double other) { *this = *this / Quad(other); }
  // Multiplication without the range test: the caller keeps the exponent sum finite.
  void MultiplyUnchecked(Quad other);

  static Quad LeftShift(Quad value, std::int64_t count);
  static Quad RightShift(Quad value, std::int64_t count);
  static Quad Truncate(Quad value);
  static Quad Fraction(Quad value);
  static double Log2(Quad value);
  static double Log(Quad value);
  static Quad Pow(Quad value, double exponent);
  // As Pow, taking the power in chunks of value^expLimit so that the inner double stays finite.
  static Quad Pow(Quad value, double exponent, std::int32_t expLimit);
  static Quad Max(Quad a, Quad b);
  static Quad Min(Quad a, Quad b);
  static Quad Abs(Quad value);
  static bool IsNaN(Quad value) { return value._exponent == 3; }
  static bool IsInfinity(Quad value) { return value._exponent == 1 || value._exponent == 2; }
  static bool IsPositiveInfinity(Quad value) { return value._exponent == 1; }
  static bool IsNegativeInfinity(Quad value) { return value._exponent == 2; }

  // Text forms. ToString() is ScientificApproximate; a format string ("F0", "0.0E+0", empty for the
  // general form) prints through the value as a double where it fits, else as mantissa and exponent.
  std::string ToString() const { return ToString(QuadStringFormat::ScientificApproximate); }
  std::string ToString(QuadStringFormat format) const;
  std::string ToString(std::string_view format) const;
  // The integer part in decimal, zero-padded to at least `digits`; throws from 2^64 upwards.
  static std::string IntegerString(Quad value, int digits);
  // The decimal exponent of the value.
  std::int32_t GetExponent() const;

  // Throws std::invalid_argument for bad text.
  static Quad Parse(std::string_view text);
  // Gives nullopt-like false and Zero for bad text.
  static bool TryParse(std::string_view text, Quad& result);
  static bool IsValid(std::string_view text);

  // The dictionary form: "b" and "s" (the significand bits) when those are not 0, "e" (the exponent)
  // when it is not 0 or when "b" is left out, so that 2^63 keeps its "e":0.
  Json ToDict() const;
  // Reads "b"/"e", else "SignificandBits"/"Exponent", else "significant_bits"/"exponent"; Zero when
  // none is present or the value is not an object. A value out of range fails with JsonError.
  static Quad ParseDictionary(const Json& dict);

  // The hash the server's peers compute.
  std::int32_t GetHashCode() const;

 private:
  static Quad AddSlow(Quad a, Quad b);
  static Quad MultiplySlow(Quad a, Quad b);

  std::uint64_t _significandBits = 0;
  std::uint64_t _exponent = 0;
};

inline constexpr Quad Quad::Zero = Quad::FromBits(0, Quad::zeroExponent);
inline constexpr Quad Quad::One = Quad::FromBits(0, -63);
inline constexpr Quad Quad::PositiveInfinity = Quad::FromBits(0, Quad::infinityExponent);
inline constexpr Quad Quad::NegativeInfinity = Quad::FromBits(0, Quad::negativeInfinityExponent);
inline constexpr Quad Quad::NaN = Quad::FromBits(0, Quad::notANumberExponent);
inline constexpr Quad Quad::MaxValue = Quad::FromBits(0x7FFFFFFFFFFFFFFFULL, Quad::exponentUpperBound);
inline constexpr Quad Quad::MinValue = Quad::FromBits(0xFFFFFFFFFFFFFFFFULL, Quad::exponentUpperBound);
inline constexpr Quad Quad::Epsilon = Quad::FromBits(0, Quad::exponentLowerBound);

// Number of leading zero bits; 64 for 0.
int nlz(std::uint64_t x);

// The array form of request bodies: [significand bits as signed, exponent].
std::array<std::int64_t, 2> SerializeQuad(Quad value);
// NaN unless exactly two values are given.
Quad DeserializeQuad(std::span<const std::int64_t> values);
// A two-integer array, or an object of exactly "significant_bits" and "exponent"; NaN for any other
// shape, JsonError for an element that is not an integer.
Quad DeserializeQuad(const Json& json);

// Members of records: read from the dictionary or the array form, written as the dictionary form.
void ReadJsonValue(const Json& json, Quad& value);
Json ToJsonValue(Quad value);
bool ReadTextValue(std::string_view text, Quad& value);
std::string ToTextValue(Quad value);

}  // namespace orvik::generic

template <>
struct std::hash<orvik::generic::Quad> {
  std::size_t operator()(orvik::generic::Quad value) const {
    return static_cast<std::size_t>(static_cast<std::uint32_t>(value.GetHashCode()));
  }
};
