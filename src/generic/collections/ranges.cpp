/*
 * Reads ranges from text and gives float ranges their text and hash forms. Both parsers share one
 * splitting step that strips parentheses and yields one or two pieces, and they leave the ordering
 * of the bounds to the constructors.
 */
#include "generic/collections/ranges.h"

#include <fmt/format.h>

#include <cmath>
#include <vector>

#include "generic/debug/errors.h"
#include "generic/text/parsing.h"

namespace orvik::generic {
namespace {

std::vector<std::string_view> Pieces(std::string_view text) {
  while (!text.empty() && (text.front() == '(' || text.front() == ')')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == '(' || text.back() == ')')) text.remove_suffix(1);
  // A ";" anywhere wins over "-", so the minus sign survives in "(-3;7)": the pieces are "-3" and
  // "7".
  const char separator = text.find(';') != std::string_view::npos ? ';' : '-';
  std::vector<std::string_view> pieces;
  for (std::string_view piece : Split(text, separator)) pieces.push_back(piece);
  if (pieces.size() > 2) throw FormatError("Not a range: '" + std::string(text) + "'");
  return pieces;
}

int32_t SaturatedInt(float value) {
  // NaN and the limits are handled first because casting a float outside the int range is
  // undefined.
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0f) return INT32_MAX;
  if (value <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(value);
}

}  // namespace

Range Range::Parse(std::string_view text) {
  std::vector<std::string_view> pieces = Pieces(text);
  const int32_t first = parse::ToInt(pieces.front());
  const int32_t second = pieces.size() == 2 ? parse::ToInt(pieces[1]) : first;
  return Range(first, second);
}

FloatRange FloatRange::Parse(std::string_view text) {
  std::vector<std::string_view> pieces = Pieces(text);
  if (pieces.size() == 1) {
    const auto value = static_cast<float>(parse::ToInt(pieces.front()));
    return FloatRange(value, value);
  }
  return FloatRange(parse::ToFloat(pieces[0]), parse::ToFloat(pieces[1]));
}

std::string FloatRange::ToString() const { return fmt::format("({};{})", _lower, _upper); }

// Fractions are dropped before mixing, so (0.5;2) and (0;2) both hash to 2; equal ranges still
// hash alike, 0 and -0 included.
size_t FloatRange::HashCode() const {
  return static_cast<size_t>(static_cast<uint32_t>(SaturatedInt(_lower) ^ SaturatedInt(_upper)));
}

}  // namespace orvik::generic
