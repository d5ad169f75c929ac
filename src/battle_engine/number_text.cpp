#include "battle_engine/number_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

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
template <typename T>
bool ParseInteger(std::string_view text, T& out) {
  text = TrimWhiteSpace(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}
}  // namespace

bool ParseInt64(std::string_view text, int64_t& out) { return ParseInteger(text, out); }
bool ParseInt32(std::string_view text, int32_t& out) { return ParseInteger(text, out); }
bool ParseUInt64(std::string_view text, uint64_t& out) { return ParseInteger(text, out); }

bool ParseDouble(std::string_view text, double& out) {
  text = TrimWhiteSpace(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

}  // namespace orvik::battle_engine
