/*
 * Prints Quads as text and reads them back, including values far beyond the range of a double. A
 * finite value is (bits with the top bit set) * 2^exponent, the stored top bit being the sign, and
 * the code here relies on that layout throughout. Printing uses a double where the value fits one
 * and otherwise Split, or works digit by digit in Quad arithmetic for the exact form. Parsing
 * reads the mantissa as a double and applies a separate decimal exponent only when the text
 * contains e+.
 */
#include <fmt/core.h>

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "generic/numbers/double_text.h"
#include "generic/numbers/quad.h"

namespace orvik::generic {

namespace {

// Indexed by the raw _exponent of a special value, so the order must match those codes.
constexpr std::string_view kSpecialText[4] = {"0", "Infinity", "-Infinity", "NaN"};

// Powers of ten for the exact form; the negative ones carry the truncation of the division.
const Quad& E19() {
  static const Quad value = Quad::FromUnsigned(10000000000000000000ULL);
  return value;
}
const Quad& E10() {
  static const Quad value = Quad::FromUnsigned(10000000000ULL);
  return value;
}
const Quad& E5() {
  static const Quad value = Quad::FromUnsigned(100000ULL);
  return value;
}
const Quad& E3() {
  static const Quad value = Quad::FromUnsigned(1000ULL);
  return value;
}
const Quad& E1() {
  static const Quad value = Quad::FromUnsigned(10ULL);
  return value;
}
// Built on the first call and then kept, so the scaling loops do not repeat the division.
const Quad& En18() {
  static const Quad value = Quad::One / Quad::FromUnsigned(1000000000000000000ULL);
  return value;
}
const Quad& En9() {
  static const Quad value = Quad::One / Quad::FromUnsigned(1000000000ULL);
  return value;
}
const Quad& En4() {
  static const Quad value = Quad::One / Quad::FromUnsigned(10000ULL);
  return value;
}
const Quad& En2() {
  static const Quad value = Quad::One / Quad::FromUnsigned(100ULL);
  return value;
}

// The stored exponent belongs to a 64-bit significand, so the magnitude is about 2^(e + 63). The
// upper test alone would let through e = 1000, which overflows a double; isfinite catches that.
bool FitsDouble(Quad value) {
  std::int64_t e = value.Exponent();
  return e >= -1022 && e <= 1023 && std::isfinite(static_cast<double>(value));
}

// The value as sign, mantissa m in [1, 10) and decimal exponent n, for values beyond the doubles.
struct DecimalSplit {
  bool negative;
  double mantissa;
  std::int64_t exponent;
};

// Forcing the exponent to -61 brings the magnitude to about 4 to 8, leaving a factor 2^(e + 61)
// that is turned into a power of ten b. The fraction of b goes into the mantissa and its whole
// part into n. Both fmod and trunc work towards zero, so the parts add up to b for negative
// exponents too. For 2^2000, e is 1937 and b about 601.458, so m becomes about 11.48 and is
// normalised to 1.148 with n = 602.
DecimalSplit Split(Quad value) {
  double m = static_cast<double>(Quad::FromBits(value.SignificandBits(), -61));
  bool negative = m < 0;
  if (negative) m = -m;
  double b = static_cast<double>(value.Exponent() + 61) * Quad::base2to10Multiplier;
  m *= std::pow(10.0, std::fmod(b, 1.0));
  auto n = static_cast<std::int64_t>(std::trunc(b));
  while (m >= 10) {
    m /= 10;
    ++n;
  }
  while (m < 1) {
    m *= 10;
    --n;
  }
  return {negative, m, n};
}

// to_string supplies the minus sign itself. The explicit plus matters, because Parse and TryParse
// split the text only at e+.
std::string ExponentText(std::int64_t n) { return (n >= 0 ? "+" : "") + std::to_string(n); }

std::string ScientificExact(Quad value) {
  bool negative = (value.SignificandBits() & Quad::highestBit) != 0;
  std::int64_t e = value.Exponent();
  // Whole numbers below 2^64 are printed in full, without an exponent. The guard for e below -63
  // avoids a shift by 64 or more, which is undefined.
  if (e <= 0 && Quad::Fraction(value) == Quad::Zero) {
    std::uint64_t magnitude = e < -63 ? 0 : ((value.SignificandBits() | Quad::highestBit) >> (-e));
    return (negative ? "-" : "") + std::to_string(magnitude);
  }
  Quad x = Quad::Abs(value);
  std::int64_t w = 0;
  // Both loops keep value = x * 10^w in magnitude and end with x in [1, 10). Here each factor is
  // ten times the inverse of its threshold, so x cannot overshoot 10: 0.005 is below 0.01, is
  // multiplied by 1000 and gives 5 with w = -3.
  if (x < Quad::One) {
    while (true) {
      if (x < En18()) {
        x.Multiply(E19());
        w -= 19;
      } else if (x < En9()) {
        x.Multiply(E10());
        w -= 10;
      } else if (x < En4()) {
        x.Multiply(E5());
        w -= 5;
      } else if (x < En2()) {
        x.Multiply(E3());
        w -= 3;
      } else if (x < Quad::One) {
        x.Multiply(E1());
        w -= 1;
      } else {
        break;
      }
    }
  } else {
    while (true) {
      // Dividing by the very power that x has reached keeps x at 1 or more: 10^24 takes one step
      // of 19 and one of 5.
      if (x >= E19()) {
        x.Divide(E19());
        w += 19;
      } else if (x >= E10()) {
        x.Divide(E10());
        w += 10;
      } else if (x >= E5()) {
        x.Divide(E5());
        w += 5;
      } else if (x >= E3()) {
        x.Divide(E3());
        w += 3;
      } else if (x >= E1()) {
        x.Divide(E1());
        w += 1;
      } else {
        break;
      }
    }
  }
  std::string digits;
  std::string text = Quad::IntegerString(x, 1) + ".";
  while (true) {
    digits += text;
    x = Quad::Fraction(x);
    if (!(x > Quad::Zero)) break;
    // Each pass moves 19 decimals in front of the point; 10^19 still fits 64 bits, as
    // IntegerString requires. The padding to 19 digits keeps zeros that lead a group in their
    // place.
    x = x * E19();
    text = Quad::IntegerString(x, 19);
  }
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  // Stripping stops at the point at the latest, and one zero is put back after it: 0.5 prints as
  // 5.0e-1.
  if (!digits.empty() && digits.back() == '.') digits.push_back('0');
  return (negative ? "-" : "") + digits + "e" + ExponentText(w);
}

std::string Hex(std::uint64_t value) { return fmt::format("{:x}", value); }

// value * 2^(t - k), with k added to the exponent: the big-exponent text form.
Quad FromDecimalExponent(double mantissa, std::int64_t k10) {
  Quad m(mantissa);
  if (!m.IsFinite()) return m;
  double t = static_cast<double>(k10) * 3.321928094887362;
  // The whole part is taken in 64 bits, so that a huge decimal exponent does not wrap.
  double whole = std::trunc(t);
  Quad q(mantissa * std::exp2(t - whole));
  if (!q.IsFinite()) return q;
  // The sum is formed in 128 bits so that it can be compared with the exponent bounds before it is
  // narrowed.
  __int128 exponent = static_cast<__int128>(q.Exponent()) + static_cast<__int128>(whole);
  if (exponent < Quad::exponentLowerBound) return Quad::Zero;
  if (exponent > Quad::exponentUpperBound) {
    return (q.SignificandBits() & Quad::highestBit) ? Quad::NegativeInfinity : Quad::PositiveInfinity;
  }
  return Quad::FromBits(q.SignificandBits(), static_cast<std::int64_t>(exponent));
}

std::optional<std::int64_t> ReadDecimalExponent(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // from_chars does not accept a leading plus sign.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // A 32-bit integer, as the server writes it.
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return value;
}

}  // namespace

std::string Quad::ToString(QuadStringFormat format) const {
  if (IsSpecial()) return std::string(kSpecialText[_exponent]);
  switch (format) {
    case QuadStringFormat::ScientificApproximate: {
      if (FitsDouble(*this)) return FormatDouble(static_cast<double>(*this));
      DecimalSplit split = Split(*this);
      return (split.negative ? "-" : "") + FormatDouble(split.mantissa) + "E" + ExponentText(split.exponent);
    }
    case QuadStringFormat::ScientificExact:
      return ScientificExact(*this);
    case QuadStringFormat::HexExponential: {
      std::int64_t e = Exponent();
      // Negating in unsigned arithmetic is defined even for the smallest exponent. The number 1
      // prints as 8000000000000000*2^-3f.
      std::string exponent =
          e < 0 ? "-" + Hex(0 - static_cast<std::uint64_t>(e)) : Hex(static_cast<std::uint64_t>(e));
      return ((_significandBits & highestBit) ? "-" : "") + Hex(_significandBits | highestBit) + "*2^" +
             exponent;
    }
    case QuadStringFormat::DecimalExponential:
      return ((_significandBits & highestBit) ? "-" : "") + std::to_string(_significandBits | highestBit) +
             "*2^" + std::to_string(Exponent());
  }
  throw std::invalid_argument("Unknown format requested");
}

std::string Quad::ToString(std::string_view format) const {
  if (IsSpecial()) return std::string(kSpecialText[_exponent]);
  if (FitsDouble(*this)) return FormatDouble(static_cast<double>(*this), format);
  DecimalSplit split = Split(*this);
  // The format shapes the mantissa only; the decimal exponent is appended in full.
  std::string_view mantissaFormat = format.empty() ? (split.exponent > 999 ? "F0" : "F1") : format;
  return (split.negative ? "-" : "") + FormatDouble(split.mantissa, mantissaFormat) + "E" +
         ExponentText(split.exponent);
}

// Gives the whole part, padded on the left with zeros, so 7 with three digits is 007. The sign is
// lost because the implied one overwrites its bit; callers add it themselves. An exponent of 1 or
// more would need over 64 bits and throws, and one below -63 means a magnitude under 1.
std::string Quad::IntegerString(Quad value, int digits) {
  std::string text;
  if (value.IsFinite() && value.Exponent() >= 1) {
    throw std::out_of_range("The given quad is larger than long.MaxValue");
  }
  if (!value.IsFinite() || value.Exponent() < -63) {
    text = "0";
  } else {
    text = std::to_string((value._significandBits | highestBit) >> (-value.Exponent()));
  }
  if (static_cast<int>(text.size()) < digits)
    text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
  return text;
}

std::int32_t Quad::GetExponent() const {
  if (IsSpecial()) return 0;
  return static_cast<std::int32_t>(Split(*this).exponent);
}

Quad Quad::Parse(std::string_view text) {
  std::size_t at = std::string_view::npos;
  for (std::size_t i = text.size(); i-- > 0;) {
    if ((text[i] == 'e' || text[i] == 'E') && i + 1 < text.size() && text[i + 1] == '+') {
      at = i;
      break;
    }
  }
  // Text without e+, such as 1.5e-7, goes whole to the double reader.
  if (at == std::string_view::npos) return Quad(QarseToDouble(text));
  double mantissa = QarseToDouble(text.substr(0, at));
  std::optional<std::int64_t> k10 = ReadDecimalExponent(text.substr(at + 2));
  if (!k10) throw std::invalid_argument(fmt::format("'{}' is not a number", text));
  return FromDecimalExponent(mantissa, *k10);
}

bool Quad::TryParse(std::string_view text, Quad& result) {
  // Set before any check, so a failed parse leaves Zero in result.
  result = Zero;
  std::size_t at = std::string_view::npos;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if ((text[i] == 'e' || text[i] == 'E') && text[i + 1] == '+') {
      at = i;
      break;
    }
  }
  if (at == std::string_view::npos) {
    std::optional<double> value = TryQarseToDouble(text);
    if (!value) return false;
    result = Quad(*value);
    return true;
  }
  std::optional<double> mantissa = TryQarseToDouble(text.substr(0, at));
  std::optional<std::int64_t> k10 = ReadDecimalExponent(text.substr(at + 2));
  if (!mantissa || !k10) return false;
  result = FromDecimalExponent(*mantissa, *k10);
  return true;
}

bool Quad::IsValid(std::string_view text) {
  Quad ignored;
  return TryParse(text, ignored);
}

}  // namespace orvik::generic
