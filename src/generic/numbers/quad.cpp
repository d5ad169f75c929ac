/*
 * Computes on floating-point values held as a sign bit, 63 stored fraction bits under an implied
 * leading one, and a 64-bit exponent. Binary operators send zero, infinities and NaN through 6x6
 * tables indexed by operand category, and treat finite operands as 64-bit integers with separate
 * exponent arithmetic. Results whose exponent may leave the bounds go through Ranged, which turns
 * them into zero or an infinity. The inline + and * in the header finish the common cases and pass
 * the others to AddSlow and MultiplySlow, so both paths must produce identical bits. Powers and
 * logarithms go through double or long double, keeping the exponent apart.
 */
#include "generic/numbers/quad.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace orvik::generic {

namespace {

using Int128 = __int128;
using UInt128 = unsigned __int128;

constexpr std::uint64_t kSign = Quad::highestBit;
constexpr std::uint64_t kFraction = ~Quad::highestBit;

// Category of an operand: 0 zero, 1 +inf, 2 -inf, 3 NaN (the stored exponent code), 4 +x, 5 -x.
int Category(Quad q) {
  // The stored codes 0 to 3 serve directly as table indices, so the row and column order of every
  // table below depends on them.
  if (q.IsSpecial()) return static_cast<int>(q.StoredExponent());
  return (q.SignificandBits() & kSign) ? 5 : 4;
}

// Results of the special-value tables. L is the left operand, R the right one, -R its negation.
enum Cell : std::uint8_t { Z, P, N, X, L, R, NR, C };

// clang-format off
constexpr Cell kAddition[6][6] = {
    {Z, P, N, X, R, R},
    {P, P, X, X, P, P},
    {N, X, N, X, N, N},
    {X, X, X, X, X, X},
    {L, P, N, X, C, C},
    {L, P, N, X, C, C},
};
// Rows are the left operand, columns the right one. Infinities of one sign cancel to NaN, while
// +inf - -inf stays +inf; a zero on the left gives the negated right operand.
constexpr Cell kSubtraction[6][6] = {
    {Z, N, P, X, NR, NR},
    {P, X, P, X, P, P},
    {N, N, X, X, N, N},
    {X, X, X, X, X, X},
    {L, N, P, X, C, C},
    {L, N, P, X, C, C},
};
// Zero times an infinity is NaN, and zero times a finite value is the one unsigned Zero whatever
// the signs.
constexpr Cell kMultiplication[6][6] = {
    {Z, X, X, X, Z, Z},
    {X, P, N, X, P, N},
    {X, N, P, X, N, P},
    {X, X, X, X, X, X},
    {Z, P, N, X, C, C},
    {Z, N, P, X, C, C},
};
// A finite value over zero gives an infinity with the sign of the dividend, 0/0 and inf/inf give
// NaN, and a finite value over an infinity gives Zero.
constexpr Cell kDivision[6][6] = {
    {X, Z, Z, X, Z, Z},
    {P, X, X, X, P, N},
    {N, X, X, X, N, P},
    {X, X, X, X, X, X},
    {P, Z, Z, X, C, C},
    {N, Z, Z, X, C, C},
};
// Order of the categories for comparisons: -inf < -x < 0 < +x < +inf; NaN is unordered.
constexpr int kRank[6] = {2, 4, 0, -1, 3, 1};
// clang-format on

Quad Lookup(Cell cell, Quad left, Quad right) {
  switch (cell) {
    case Z:
      return Quad::Zero;
    case P:
      return Quad::PositiveInfinity;
    case N:
      return Quad::NegativeInfinity;
    case X:
      return Quad::NaN;
    case L:
      return left;
    case R:
      return right;
    case NR:
      return -right;
    // C stands only where both operands are finite. The callers look a cell up only when at least
    // one is special, so this case is not reached from them.
    case C:
      break;
  }
  return Quad::NaN;
}

std::uint64_t FullSignificand(Quad q) { return q.SignificandBits() | kSign; }

// Applies the range rule to an exponent computed without wrap-around.
Quad Ranged(std::uint64_t sign, std::uint64_t fractionBits, Int128 exponent) {
  // Both bounds are themselves valid exponents. Underflow loses the sign because there is no
  // negative zero.
  if (exponent < Quad::exponentLowerBound) return Quad::Zero;
  if (exponent > Quad::exponentUpperBound) return sign ? Quad::NegativeInfinity : Quad::PositiveInfinity;
  return Quad::FromBits(sign | (fractionBits & kFraction), static_cast<std::int64_t>(exponent));
}

// d != 0 normalised into a significand at `exponent` less the shift.
Quad Normalised(std::uint64_t sign, std::uint64_t d, std::int64_t exponent) {
  // d must not be 0: the count would be 64, and shifting a 64-bit word by 64 is undefined. For d =
  // 1 at exponent 0 the shift is 63, giving 2^63 * 2^-63, the bits of One.
  int shift = std::countl_zero(d);
  return Ranged(sign, (d << shift), static_cast<Int128>(exponent) - shift);
}

// Declared ahead because the two functions call each other: each handles operands of one sign and
// passes mixed signs to the other with b negated. After that the signs agree, so the hand-over
// happens at most once.
Quad AddFinite(Quad a, Quad b);
Quad SubtractFinite(Quad a, Quad b);

Quad AddFinite(Quad a, Quad b) {
  std::uint64_t signA = a.SignificandBits() & kSign;
  std::uint64_t signB = b.SignificandBits() & kSign;
  if (signA != signB) return SubtractFinite(a, -b);
  Quad large = a;
  Quad small = b;
  if (b.Exponent() > a.Exponent()) {
    large = b;
    small = a;
  }
  // Subtracting as unsigned gives the exact distance even where the signed difference would
  // overflow, since large has the exponent that is not smaller.
  std::uint64_t difference =
      static_cast<std::uint64_t>(large.Exponent()) - static_cast<std::uint64_t>(small.Exponent());
  // The smaller operand would be shifted out completely, and a shift of 64 or more is undefined.
  if (difference >= 64) return large;
  std::int64_t exponent = large.Exponent();
  // With equal exponents the two leading ones always carry, so only the fractions are added and
  // halved, and the exponent grows by one. One + One has fraction sum 0 and exponent -62, which is
  // 2^63 * 2^-62 = 2.
  if (difference == 0) {
    std::uint64_t sum = (large.SignificandBits() & kFraction) + (small.SignificandBits() & kFraction);
    return Ranged(signA, sum >> 1, static_cast<Int128>(exponent) + 1);
  }
  std::uint64_t ml = FullSignificand(large);
  std::uint64_t sum = ml + (FullSignificand(small) >> difference);
  // A sum below ml has wrapped past 2^64. The lost carry becomes the new implied leading one once
  // the sum is halved, hence the exponent plus one in the other branch.
  if (sum >= ml) return Quad::FromBits(signA | (sum & kFraction), exponent);
  return Ranged(signA, sum >> 1, static_cast<Int128>(exponent) + 1);
}

Quad SubtractFinite(Quad a, Quad b) {
  std::uint64_t signA = a.SignificandBits() & kSign;
  std::uint64_t signB = b.SignificandBits() & kSign;
  if (signA != signB) return AddFinite(a, -b);
  std::int64_t e1 = a.Exponent();
  std::int64_t e2 = b.Exponent();
  if (e1 > e2) {
    std::uint64_t difference = static_cast<std::uint64_t>(e1) - static_cast<std::uint64_t>(e2);
    if (difference >= 64) return a;
    // Never 0, as Normalised requires: the minuend is at least 2^63 and the other significand,
    // shifted by at least one, is below 2^63.
    std::uint64_t d = FullSignificand(a) - (FullSignificand(b) >> difference);
    return Normalised(signA, d, e1);
  }
  if (e2 > e1) {
    std::uint64_t difference = static_cast<std::uint64_t>(e2) - static_cast<std::uint64_t>(e1);
    if (difference >= 64) return -b;
    std::uint64_t d = FullSignificand(b) - (FullSignificand(a) >> difference);
    // Here b has the larger magnitude, so a - b takes the sign opposite to that of b.
    return Normalised(signB ^ kSign, d, e2);
  }
  // The raw words can be compared and subtracted without restoring the leading one: the sign bits
  // are equal at this point, and both they and the implied ones cancel out.
  std::uint64_t bitsA = a.SignificandBits();
  std::uint64_t bitsB = b.SignificandBits();
  // Equal operands must leave here, since Normalised cannot take a difference of 0.
  if (bitsA == bitsB) return Quad::Zero;
  if (bitsA < bitsB) return Normalised(signB ^ kSign, bitsB - bitsA, e2);
  return Normalised(signA, bitsA - bitsB, e1);
}

// The high word of the product from three of its four partial products, as the server forms it.
std::uint64_t ProductHigh(std::uint64_t m1, std::uint64_t m2) {
  // The low product l1 * l2 and the low halves of the cross products are dropped, so the result
  // can fall short of the exact high word by up to 2 but never exceeds it. As h1 and h2 are at
  // least 2^31, the result is at least 2^62 and one left shift is enough to normalise it.
  std::uint64_t h1 = m1 >> 32;
  std::uint64_t l1 = m1 & Quad::lowWordMask;
  std::uint64_t h2 = m2 >> 32;
  std::uint64_t l2 = m2 & Quad::lowWordMask;
  return ((h1 * l2) >> 32) + h1 * h2 + ((l1 * h2) >> 32);
}

}  // namespace

int nlz(std::uint64_t x) { return std::countl_zero(x); }

Quad::Quad(std::int64_t significand, std::int64_t exponent) {
  // The member defaults are already the bits of Zero.
  if (significand == 0) return;
  std::uint64_t sign = significand < 0 ? kSign : 0;
  // Negating in unsigned arithmetic also covers INT64_MIN, whose magnitude 2^63 has no signed
  // form.
  std::uint64_t magnitude =
      significand < 0 ? 0 - static_cast<std::uint64_t>(significand) : static_cast<std::uint64_t>(significand);
  *this = Normalised(sign, magnitude, exponent);
}

Quad Quad::FromUnsigned(std::uint64_t value) {
  if (value == 0) return Zero;
  return Normalised(0, value, 0);
}

Quad::Quad(double value) {
  std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  std::uint64_t sign = bits & kSign;
  // A normal double is (2^52 + fraction) * 2^(biased - 1075). Moving the fraction up 11 bits puts
  // the implied one at bit 63 and makes the exponent biased - 1086, so 1.0 with biased 1023 gets
  // -63, the exponent of One.
  int biased = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t fraction = bits & 0xFFFFFFFFFFFFFULL;
  if (biased == 0x7FF) {
    if (fraction != 0) {
      *this = NaN;
    } else {
      *this = sign ? NegativeInfinity : PositiveInfinity;
    }
    return;
  }
  if (biased == 0) {
    if (fraction == 0) return;  // both zeros give Zero
    // A subnormal has no implied one and equals fraction * 2^-1074, so its highest set bit is
    // moved to bit 63, where the mask drops it as the new implied one.
    int shift = std::countl_zero(fraction);
    *this = FromBits(sign | ((fraction << shift) & kFraction), -1074 - shift);
    return;
  }
  *this = FromBits(sign | (fraction << 11), biased - 1086);
}

Quad::operator double() const {
  switch (Category(*this)) {
    case 0:
      return 0.0;
    case 1:
      return std::numeric_limits<double>::infinity();
    case 2:
      return -std::numeric_limits<double>::infinity();
    case 3:
      return std::numeric_limits<double>::quiet_NaN();
    default:
      break;
  }
  std::int64_t e = Exponent();
  std::uint64_t sign = _significandBits & kSign;
  // 2046 is the largest biased exponent of a finite double; anything above saturates.
  if (e > 2046 - 1086)
    return sign ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  if (e >= 1 - 1086) {
    std::uint64_t biased = static_cast<std::uint64_t>(e + 1086);
    // The low 11 bits are cut off, not rounded, and the mask removes the leading one, which a
    // normal double implies.
    std::uint64_t fraction = (FullSignificand(*this) >> 11) & 0xFFFFFFFFFFFFFULL;
    return std::bit_cast<double>(sign | (biased << 52) | fraction);
  }
  // Subnormal range: the shift runs from 12 at e = -1086 to 63 at e = -1137, where only the
  // leading one survives as the smallest subnormal. The leading one stays in the fraction because
  // a subnormal does not imply it.
  if (e >= -1137) {
    std::uint64_t fraction = FullSignificand(*this) >> (-1074 - e);
    return std::bit_cast<double>(sign | fraction);
  }
  return 0.0;
}

Quad::operator std::int64_t() const {
  if (IsInfinity(*this)) throw std::domain_error("Cannot cast infinity to 64-bit signed integer");
  if (IsNaN(*this)) throw std::domain_error("Cannot cast NaN to 64-bit signed integer");
  if (*this == Zero) return 0;
  std::int64_t e = Exponent();
  // The significand is below 2^64, so with an exponent of -64 or less the magnitude is below 1.
  if (e < -63) return 0;
  // -2^63 is the one value with exponent 0 that fits, so it has to be accepted before the test
  // that rejects exponents from 0 up.
  if (_significandBits == kSign && e == 0) return INT64_MIN;
  if (e >= 0) throw std::domain_error("Value too large to fit in 64-bit signed integer");
  // The shift is 1 to 63, so the magnitude fits a signed word. For -2.5 the significand is 1.25 *
  // 2^63 and the exponent -62, which leaves 2 and returns -2.
  std::uint64_t magnitude = FullSignificand(*this) >> (-e);
  return (_significandBits & kSign) ? -static_cast<std::int64_t>(magnitude)
                                    : static_cast<std::int64_t>(magnitude);
}

Quad::operator std::uint64_t() const {
  if (IsInfinity(*this)) throw std::domain_error("Cannot cast infinity to 64-bit unsigned integer");
  if (IsNaN(*this)) throw std::domain_error("Cannot cast NaN to 64-bit unsigned integer");
  if (*this == Zero) return 0;
  // Tested before the magnitude, so even a tiny negative such as -0.5 throws instead of truncating
  // to 0.
  if (_significandBits & kSign) throw std::out_of_range("Cannot convert negative value to ulong");
  std::int64_t e = Exponent();
  // Exponent 0 is still allowed here, unlike in the signed conversion: it covers 2^63 up to 2^64 -
  // 1.
  if (e > 0) throw std::domain_error("Value too large to fit in 64-bit unsigned integer");
  if (e < -63) return 0;
  return FullSignificand(*this) >> (-e);
}

// The inline operator+ comes here for special operands, mixed signs, equal exponents and sums that
// carry.
Quad Quad::AddSlow(Quad a, Quad b) {
  if (a.IsSpecial() || b.IsSpecial()) {
    if (a == Quad::Zero) return b;
    return Lookup(kAddition[Category(a)][Category(b)], a, b);
  }
  return AddFinite(a, b);
}

Quad operator-(Quad a, Quad b) {
  if (a.IsSpecial() || b.IsSpecial()) {
    if (a.StoredExponent() == 0) return -b;
    return Lookup(kSubtraction[Category(a)][Category(b)], a, b);
  }
  return SubtractFinite(a, b);
}

// Zero and NaN are their own negation. The infinities carry their sign in the exponent code, so
// they are swapped and not flipped by the sign bit.
Quad operator-(Quad a) {
  switch (Category(a)) {
    case 1:
      return Quad::NegativeInfinity;
    case 2:
      return Quad::PositiveInfinity;
    case 0:
    case 3:
      return a;
    default:
      return Quad::FromBits(a.SignificandBits() ^ kSign, a.Exponent());
  }
}

Quad Quad::MultiplySlow(Quad a, Quad b) {
  if (a.IsSpecial() || b.IsSpecial()) return Lookup(kMultiplication[Category(a)][Category(b)], a, b);
  std::uint64_t sign = (a.SignificandBits() ^ b.SignificandBits()) & kSign;
  std::uint64_t p = ProductHigh(FullSignificand(a), FullSignificand(b));
  Int128 exponent = static_cast<Int128>(a.Exponent()) + b.Exponent();
  // p counts units of 2^64. If its top bit is clear, doubling it costs one from the exponent: One
  // * One gives p = 2^62, then 2^63 at -126 + 63 = -63, which is One again.
  if (p & kSign) return Ranged(sign, p, exponent + 64);
  return Ranged(sign, p << 1, exponent + 63);
}

void Quad::MultiplyUnchecked(Quad other) {
  if (IsSpecial() || other.IsSpecial()) {
    *this = *this * other;
    return;
  }
  std::uint64_t sign = (_significandBits ^ other._significandBits) & kSign;
  std::uint64_t p = ProductHigh(FullSignificand(*this), FullSignificand(other));
  // Summed as unsigned so that an exponent out of range wraps instead of being undefined. No range
  // rule follows, so keeping the result within bounds is up to the caller.
  std::uint64_t sum = static_cast<std::uint64_t>(Exponent()) + static_cast<std::uint64_t>(other.Exponent());
  if (p & kSign) {
    *this = FromBits(sign | (p & kFraction), static_cast<std::int64_t>(sum + 64));
  } else {
    *this = FromBits(sign | ((p << 1) & kFraction), static_cast<std::int64_t>(sum + 63));
  }
}

Quad operator/(Quad a, Quad b) {
  if (a.IsSpecial() || b.IsSpecial()) return Lookup(kDivision[Category(a)][Category(b)], a, b);
  std::uint64_t sign = (a.SignificandBits() ^ b.SignificandBits()) & kSign;
  std::uint64_t ma = FullSignificand(a);
  std::uint64_t mb = FullSignificand(b);
  Int128 exponent = static_cast<Int128>(a.Exponent()) - b.Exponent();
  std::uint64_t q;
  // The dividend is scaled so that the quotient lands in [2^63, 2^64) and needs no normalising.
  // For 1/3 the significands are 2^63 and 1.5 * 2^63, so the first branch applies and the exponent
  // is -63 + 62 - 64 = -65.
  if (ma < mb) {
    q = static_cast<std::uint64_t>((static_cast<UInt128>(ma) << 64) / mb);
    exponent -= 64;
  } else {
    q = static_cast<std::uint64_t>((static_cast<UInt128>(ma) << 63) / mb);
    exponent -= 63;
  }
  return Ranged(sign, q, exponent);
}

Quad operator%(Quad a, Quad b) {
  // Without this a finite a would yield NaN: a / b is Zero, and an infinity times Zero is NaN.
  // Otherwise 7 % 3 truncates 2.33 to 2 and returns 7 - 6 = 1.
  if (Quad::IsInfinity(b)) return Quad::IsInfinity(a) ? Quad::NaN : a;
  return a - b * Quad::Truncate(a / b);
}

// From a magnitude of 2^64 up the exponents of the value and One differ by at least 64, so
// incrementing or decrementing leaves the value unchanged.
Quad& Quad::operator++() { return *this = *this + One; }
Quad Quad::operator++(int) {
  Quad before = *this;
  *this = *this + One;
  return before;
}
Quad& Quad::operator--() { return *this = *this - One; }
Quad Quad::operator--(int) {
  Quad before = *this;
  *this = *this - One;
  return before;
}

namespace {

// -1, 0, 1, or 2 when unordered (NaN on either side).
int Order(Quad a, Quad b) {
  int ca = Category(a);
  int cb = Category(b);
  if (ca == 3 || cb == 3) return 2;
  // Ranks settle a pair with a special value or with opposite signs; only finite values of one
  // sign go on.
  if (ca < 4 || cb < 4 || ca != cb) {
    int ra = kRank[ca];
    int rb = kRank[cb];
    // Two finite values of one sign fall through to the comparison below.
    return ra < rb ? -1 : (ra > rb ? 1 : 0);
  }
  // Each significand has its leading one, so the larger exponent means the larger magnitude, and
  // the fraction bits matter only on a tie. For negatives the order reverses: -4 has exponent -61
  // against -62 for -2, and the 1 becomes -1.
  int result = 0;
  if (a.Exponent() != b.Exponent()) {
    result = a.Exponent() < b.Exponent() ? -1 : 1;
  } else if (a.SignificandBits() != b.SignificandBits()) {
    result = a.SignificandBits() < b.SignificandBits() ? -1 : 1;
  }
  return ca == 5 ? -result : result;
}

}  // namespace

bool operator<(Quad a, Quad b) { return Order(a, b) == -1; }
// Cannot be written as !(b < a), which would be true for NaN.
bool operator<=(Quad a, Quad b) {
  int order = Order(a, b);
  return order == -1 || order == 0;
}

int Quad::CompareTo(Quad other) const {
  int order = Order(*this, other);
  // A result of 0 therefore does not imply operator==, which is false for NaN.
  return order == 2 ? 0 : order;
}

int Quad::CompareTo(double other) const {
  // The conversion truncates to 53 bits, so a Quad of 2^53 + 1 compares equal to the double 2^53,
  // and one beyond the double range compares as an infinity.
  double self = static_cast<double>(*this);
  // As doubles compare: NaN sorts below everything and equals itself.
  if (std::isnan(self)) return std::isnan(other) ? 0 : -1;
  if (std::isnan(other)) return 1;
  return self < other ? -1 : (self > other ? 1 : 0);
}

// Scales by 2^count through the exponent alone. The sum is not range-tested, so the caller must
// keep it within the exponent bounds; RightShift has the same precondition.
Quad Quad::LeftShift(Quad value, std::int64_t count) {
  if (value.IsSpecial()) return value;
  return FromBits(value._significandBits,
                  static_cast<std::int64_t>(static_cast<std::uint64_t>(value.Exponent()) +
                                            static_cast<std::uint64_t>(count)));
}

Quad Quad::RightShift(Quad value, std::int64_t count) {
  if (value.IsSpecial()) return value;
  return FromBits(value._significandBits,
                  static_cast<std::int64_t>(static_cast<std::uint64_t>(value.Exponent()) -
                                            static_cast<std::uint64_t>(count)));
}

Quad Quad::Truncate(Quad value) {
  if (value.IsSpecial()) return value;
  std::int64_t e = value.Exponent();
  if (e >= 0) return value;
  if (e < -63) return Zero;
  // The lowest -e bits, 1 to 63 of them, lie below the binary point. The mask never reaches bit
  // 63, so the sign survives, and the implied one keeps the result normalised: 2.5 at exponent -62
  // loses bit 61 and becomes 2.
  std::uint64_t mask = (std::uint64_t{1} << (-e)) - 1;
  return FromBits(value._significandBits & ~mask, e);
}

Quad Quad::Fraction(Quad value) {
  if (value.IsSpecial()) return IsInfinity(value) ? NaN : value;
  std::int64_t e = value.Exponent();
  if (e >= 0) return Zero;
  if (e < -63) return value;
  std::uint64_t mask = (std::uint64_t{1} << (-e)) - 1;
  // The implied leading one belongs to the integer part here and is left out. What remains has to
  // be normalised afresh: 2.5 leaves 2^61 at exponent -62, which is 0.5.
  std::uint64_t c = value._significandBits & mask;
  if (c == 0) return Zero;
  return Normalised(value._significandBits & kSign, c, e);
}

double Quad::Log2(Quad value) {
  if (value._significandBits & kSign) return std::numeric_limits<double>::quiet_NaN();
  switch (Category(value)) {
    case 0:
      return -std::numeric_limits<double>::infinity();
    case 1:
      return std::numeric_limits<double>::infinity();
    case 2:
    case 3:
      return std::numeric_limits<double>::quiet_NaN();
    default:
      break;
  }
  // Adding the exponent separately works for values far outside the double range. For 8 this is 63
  // + (-60) = 3.
  return std::log2(static_cast<double>(FullSignificand(value))) + static_cast<double>(value.Exponent());
}

double Quad::Log(Quad value) {
  if (value._significandBits & kSign) return std::numeric_limits<double>::quiet_NaN();
  switch (Category(value)) {
    case 0:
      return -std::numeric_limits<double>::infinity();
    case 1:
      return std::numeric_limits<double>::infinity();
    case 2:
    case 3:
      return std::numeric_limits<double>::quiet_NaN();
    default:
      break;
  }
  // Same split as in Log2, with the exponent scaled by the natural logarithm of 2.
  return std::log(static_cast<double>(FullSignificand(value))) +
         static_cast<double>(value.Exponent()) * 0.6931471805599453;
}

namespace {

// value^y for a finite value and a finite, non-zero y allowed for its sign.
Quad PowFinite(Quad value, double y) {
  // Splits the value into m, with magnitude from 1 up to 2, times 2^(Exponent() + 63), so the
  // power is m^y * 2^t. For 8^0.5 m is 1 and t is 1.5: the fraction 0.5 goes through exp2 and the
  // whole 1 is added to the exponent.
  double m = static_cast<double>(Quad::FromBits(value.SignificandBits(), -63));
  double p = std::pow(m, y);
  double t = static_cast<double>(value.Exponent() + 63) * y;
  constexpr double kLimit = 9.2233720368547758e18;
  // The limit on t keeps the later cast of its whole part within 64 bits.
  if (std::isfinite(p) && p != 0.0 && std::fabs(t) < kLimit) {
    double whole = std::trunc(t);
    Quad q(p * std::exp2(t - whole));
    // The product can still overflow or flush to zero as a double; a special value has no exponent
    // to adjust.
    if (!q.IsFinite()) return q;
    return Ranged(q.SignificandBits() & kSign, q.SignificandBits(),
                  static_cast<Int128>(q.Exponent()) + static_cast<std::int64_t>(whole));
  }
  // The inner double power left the double range: take the power through its base-2 logarithm
  // instead, with the extra precision of long double, and saturate what leaves the Quad range.
  bool negative = m < 0 && std::fmod(y, 2.0) != 0.0;
  long double log = static_cast<long double>(y) * std::log2(std::fabs(static_cast<long double>(m))) +
                    static_cast<long double>(value.Exponent() + 63) * static_cast<long double>(y);
  // The cut-offs lie just inside the 64-bit range, so the cast of the whole part below stays
  // defined.
  if (log > 9.2e18L) return negative ? Quad::NegativeInfinity : Quad::PositiveInfinity;
  if (log < -9.2e18L) return Quad::Zero;
  // Rounding down leaves a fraction from 0 up to 1, so exp2 yields a value near 1 to 2 even for
  // negative logarithms.
  long double whole = std::floor(log);
  Quad q(static_cast<double>(std::exp2(log - whole)) * (negative ? -1.0 : 1.0));
  return Ranged(q.SignificandBits() & kSign, q.SignificandBits(),
                static_cast<Int128>(q.Exponent()) + static_cast<std::int64_t>(whole));
}

}  // namespace

Quad Quad::Pow(Quad value, double y) {
  if (value.IsFinite()) {
    if (std::isnan(y)) return NaN;
    if (std::isinf(y)) {
      // For an infinite power it matters only how the magnitude compares with 1, so clamping large
      // bases to 2 does not change the result.
      double base = value < Quad(-2) ? -2.0 : (value > Quad(2) ? 2.0 : static_cast<double>(value));
      return Quad(std::pow(base, y));
    }
    if (y == 0) return One;
    if ((value._significandBits & kSign) && y != std::trunc(y)) return NaN;
    return PowFinite(value, y);
  }
  // NaN is tested before y == 0, so NaN to the power 0 is NaN here, whereas std::pow gives 1.
  if (IsNaN(value) || std::isnan(y)) return NaN;
  if (y == 0) return One;
  if (value == Zero) return y < 0 ? PositiveInfinity : Zero;
  if (IsPositiveInfinity(value)) return y < 0 ? Zero : PositiveInfinity;
  // Only -inf is left; std::pow settles the sign, giving -inf for y = 3 and +inf for y = 2.
  return Quad(std::pow(-std::numeric_limits<double>::infinity(), y));
}

Quad Quad::Pow(Quad value, double y, std::int32_t expLimit) {
  bool plain = !value.IsFinite() || std::isnan(y) || std::isinf(y) || y == 0 ||
               ((value._significandBits & kSign) && y != std::trunc(y));
  // A limit of 0 has to leave here because it is the divisor below.
  if (plain || expLimit == 0) return Pow(value, y);
  // y taken to a 32-bit integer toward zero, saturating.
  std::int32_t whole =
      y >= 2147483647.0 ? INT32_MAX : (y <= -2147483648.0 ? INT32_MIN : static_cast<std::int32_t>(y));
  std::int32_t count = whole / expLimit;
  // Covers a y smaller than one chunk, and a y whose sign differs from that of the limit.
  if (count <= 0) return Pow(value, y);
  // Uses value^y = value^rest * (value^expLimit)^count. With y = 2500 and a limit of 1000, that is
  // two chunks and a rest of 500.
  double rest = std::fmod(y, static_cast<double>(expLimit));
  Quad chunk = Pow(value, static_cast<double>(expLimit));
  Quad result = Pow(value, rest);
  for (std::int32_t i = 0; i < count; ++i) {
    result.Multiply(chunk);
    // Zero and the infinities stay what they are; no need to go on.
    if (!result.IsFinite()) break;
  }
  return result;
}

Quad Quad::Max(Quad a, Quad b) {
  if (IsNaN(a)) return NaN;
  // If b is NaN the comparison is false and b is returned, so NaN on either side gives NaN. Min
  // relies on the same order of operands.
  return a > b ? a : b;
}

Quad Quad::Min(Quad a, Quad b) {
  if (IsNaN(a)) return NaN;
  return a < b ? a : b;
}

Quad Quad::Abs(Quad value) {
  // The sign of this infinity lies in its exponent code, so clearing the sign bit would leave it
  // negative.
  if (IsNegativeInfinity(value)) return PositiveInfinity;
  return FromBits(value._significandBits & kFraction, value.Exponent());
}

std::int32_t Quad::GetHashCode() const {
  auto half = [](std::uint64_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) ^ static_cast<std::uint32_t>(v >> 32));
  };
  std::int32_t eh = half(static_cast<std::uint64_t>(Exponent()));
  // Not a pure rotation: eh is signed, so a negative value shifts in ones that fill the upper
  // half. Zero has exponent INT64_MIN, which folds to 0x80000000 and gives 0xFFFF8000, a hash of
  // -32768. Shifting as unsigned would change such hashes.
  std::uint32_t rotated = (static_cast<std::uint32_t>(eh) << 16) | static_cast<std::uint32_t>(eh >> 16);
  return half(_significandBits) ^ static_cast<std::int32_t>(rotated);
}

}  // namespace orvik::generic
