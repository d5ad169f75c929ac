// The miniature clicker's built-in heroes and their arithmetic: the fifteen hero configs, damage by
// level, and the refresh of one hero's price, damage, level limit and purchase state.
#pragma once

#include <memory>
#include <vector>

#include "onboarding/clicker/tiny_clicker_records.h"

namespace orvik::onboarding::tiny_clicker_utils {

inline constexpr int TrackInterval = 5;
inline constexpr float Transition = 1.2F;

using HeroConfigs = std::vector<std::shared_ptr<const TinyClickerHeroConfig>>;

// Empties `t` and appends the built-in heroes in table order.
void GetHeroConfigs(HeroConfigs& t);
// level x base damage x (1 + the priced abilities reached at that level).
Quad GetHeroDps(const TinyClickerHero& hero, int level);
void UpdateHero(TinyClickerHero& hero, Quad coins, const TinyClickerArtifactActions& actions);

}  // namespace orvik::onboarding::tiny_clicker_utils
