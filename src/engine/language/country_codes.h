// The world's countries by their numeric code, with their two- and three-letter codes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "generic/collections/ordered_map.h"

namespace orvik::engine {

// A country's English short name and its upper-case codes.
struct Country {
  std::string Name;
  std::string Alpha2;
  std::string Alpha3;
};

// Numeric code to country, in the order of the codes.
const generic::OrderedMap<int, Country>& CountryCodes();

// The other code of the first country whose code equals the argument in any letter case; none for a
// blank argument or an unknown code.
std::optional<std::string> Alpha2Code(std::string_view alpha3code);
std::optional<std::string> Alpha3Code(std::string_view alpha2code);

}  // namespace orvik::engine
