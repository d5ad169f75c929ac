/*
 * Escape walks bytes, not characters, so a UTF-8 letter of two bytes becomes two %XX groups.
 */
#include "backend_sdk/core/url_helper.h"

#include <cctype>
#include <stdexcept>

#include "generic/text/parsing.h"

namespace ostrel {

std::string UrlHelper::Escape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Read as unsigned char because std::isalnum is undefined for negative values, and the shift
  // below needs 0 to 255.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      // Upper four bits first: a space, 0x20, gives 2 and 0, so "%20".
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

std::string UrlHelper::AddParametersToUrl(const std::string& url, const Parameters& parameters) {
  std::string out = url;
  bool first = true;
  for (const auto& [name, value] : parameters) {
    out += first ? "?" : "&";
    first = false;
    out += name + "=" + Escape(value);
  }
  return out;
}

float ParseHelper::ToFloat(std::string_view text) {
  if (auto number = orvik::generic::try_parse::ToFloat(text)) return *number;
  throw std::invalid_argument("Input string was not in a correct format: '" + std::string(text) + "'");
}

}  // namespace ostrel
