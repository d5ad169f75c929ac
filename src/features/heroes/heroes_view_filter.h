// The heroes list's page and filter, and the filter's cycle and caption keys.
#pragma once

#include <cstdint>
#include <string>

#include "generic/enums/enums.h"

namespace orvik::features::heroes {

ORVIK_ENUM(HeroesViewPage, std::int32_t, Base = 0, Stars = 1)
ORVIK_ENUM(HeroesViewFilter, std::int32_t, Undefined = 0, All = 1, Upgradable = 2, ActiveOnly = 3)

namespace heroes_view_filter {
// All -> ActiveOnly -> Upgradable -> All; any other value goes to All.
HeroesViewFilter Next(HeroesViewFilter filter);
// The caption key of a filter; empty for any other value.
std::string Localize(HeroesViewFilter filter);
}  // namespace heroes_view_filter

}  // namespace orvik::features::heroes
