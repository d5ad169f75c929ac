#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ostrel {

// Query strings of the SDK's requests.
struct UrlHelper {
  using Parameters = std::vector<std::pair<std::string, std::string>>;

  // "?" before the first pair and "&" before the others, whatever the address already holds; keys as
  // they are, values percent-encoded.
  static std::string AddParametersToUrl(const std::string& url, const Parameters& parameters);
  // Percent-encoding of every byte but letters, digits and "-_.~".
  static std::string Escape(std::string_view text);
};

// Numbers written with a decimal dot, whatever the device's language.
struct ParseHelper {
  // Throws std::invalid_argument for text that is not a number.
  static float ToFloat(std::string_view text);
};

}  // namespace ostrel
