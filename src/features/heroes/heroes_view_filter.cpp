/*
 * Steps the heroes list filter through its cycle and maps each filter to a caption key, with no
 * state kept between calls.
 */
#include "features/heroes/heroes_view_filter.h"

namespace orvik::features::heroes::heroes_view_filter {

HeroesViewFilter Next(HeroesViewFilter filter) {
  switch (filter) {
    case HeroesViewFilter::All:
      return HeroesViewFilter::ActiveOnly;
    case HeroesViewFilter::ActiveOnly:
      return HeroesViewFilter::Upgradable;
    // Upgradable lands here too, which closes the cycle: three steps from All lead back to All.
    default:
      return HeroesViewFilter::All;
  }
}

std::string Localize(HeroesViewFilter filter) {
  switch (filter) {
    case HeroesViewFilter::All:
      return "HEROES_FILTER_ALL";
    case HeroesViewFilter::Upgradable:
      return "HEROES_FILTER_UPGRADABLE";
    case HeroesViewFilter::ActiveOnly:
      return "HEROES_FILTER_ACTIVE_ONLY";
    default:
      return {};
  }
}

}  // namespace orvik::features::heroes::heroes_view_filter
