// Reads arbitrary bytes as Quad text and as raw Quads: nothing may crash, the dictionary form keeps
// every value's bits, and arithmetic never leaves a value outside the finite range or the special codes.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "generic/json/json.h"
#include "generic/numbers/big_number.h"
#include "generic/numbers/quad.h"

namespace {

using orvik::generic::Quad;

bool WellFormed(Quad value) {
  if (value.IsSpecial()) return true;
  return value.Exponent() >= Quad::exponentLowerBound && value.Exponent() <= Quad::exponentUpperBound;
}

void CheckForms(Quad value) {
  using namespace orvik::generic;
  Quad back = Quad::ParseDictionary(ParseJson(WriteJson(value.ToDict())));
  if (back.SignificandBits() != value.SignificandBits() || back.Exponent() != value.Exponent()) {
    if (!value.IsSpecial() || back.StoredExponent() != value.StoredExponent()) std::abort();
  }
  (void)value.ToString();
  (void)value.ToString("F1");
  (void)value.ToString(QuadStringFormat::HexExponential);
  (void)BigNumber::ShortenToString(value);
  // The exact form steps a decimal at a time; keep it to exponents that finish quickly.
  if (value.IsSpecial() || (value.Exponent() > -4000 && value.Exponent() < 4000)) {
    (void)value.ToString(QuadStringFormat::ScientificExact);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Quad parsed;
  if (Quad::TryParse(text, parsed)) CheckForms(parsed);
  try {
    CheckForms(Quad::Parse(text));
  } catch (const std::invalid_argument&) {
  }
  if (size >= 40) {
    std::uint64_t words[4];
    double power;
    std::memcpy(words, data, sizeof words);
    std::memcpy(&power, data + 32, sizeof power);
    Quad a = Quad::FromBits(words[0], static_cast<std::int64_t>(words[1]));
    Quad b = Quad::FromBits(words[2], static_cast<std::int64_t>(words[3]));
    if (!WellFormed(a) || !WellFormed(b)) return 0;
    for (Quad result : {a + b, a - b, a * b, a / b, a % b, -a, Quad::Truncate(a), Quad::Fraction(a),
                        Quad::Pow(a, power), Quad::Pow(a, std::fmod(power, 5000.0), 1000)}) {
      if (!WellFormed(result)) std::abort();
      CheckForms(result);
    }
    if ((a < b) && (a >= b)) std::abort();
    (void)Quad::Log2(a);
    (void)static_cast<double>(a);
  }
  return 0;
}
