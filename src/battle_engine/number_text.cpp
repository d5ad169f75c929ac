/*
 * Wraps the generic parsers so that each reports failure by returning false, whether the parser
 * beneath gives an empty optional or throws.
 */
#include "battle_engine/number_text.h"

#include <cmath>
#include <optional>

#include "generic/text/parsing.h"

namespace orvik::battle_engine {

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view TrimWhiteSpace(std::string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

namespace {
// Leaves `out` untouched on failure, so a caller's initial value survives.
template <typename T>
bool Take(const std::optional<T>& parsed, T& out) {
  if (!parsed) return false;
  out = *parsed;
  return true;
}
}  // namespace

bool ParseInt64(std::string_view text, int64_t& out) { return Take(generic::try_parse::ToLong(text), out); }
bool ParseInt32(std::string_view text, int32_t& out) { return Take(generic::try_parse::ToInt(text), out); }

bool ParseUInt64(std::string_view text, uint64_t& out) {
  // This parser reports bad text by throwing, so the exception is turned into false here.
  try {
    out = generic::parse::ToULong(text);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool ParseDouble(std::string_view text, double& out) {
  auto parsed = generic::try_parse::ToDouble(text);
  // Infinities and NaN count as failures, so callers receive only finite numbers.
  if (!parsed || !std::isfinite(*parsed)) return false;
  out = *parsed;
  return true;
}

}  // namespace orvik::battle_engine
