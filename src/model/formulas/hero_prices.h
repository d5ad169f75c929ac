// Hero level prices as the heroes screen and the local server both charge them: the price of a run
// of levels with the abilities they unlock, the next level that unlocks an ability, the highest level
// a purse buys, and the upgrade steps.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "generic/numbers/quad.h"
#include "model/heroes/hero_upgrade_step.h"

namespace orvik::config {
struct HeroConfigEntry;
struct ReviveEntry;
}  // namespace orvik::config

namespace orvik::model {

using generic::Quad;

namespace hero_upgrade_step {
// "x1", "x10", "x25", "x100", "Auto", "MAX", "Next"; empty for any other value.
std::string MakeString(HeroUpgradeStep step);
// x1 -> x10 -> x25 -> x100 -> MAX -> Next -> x1; Automax goes to Next.
HeroUpgradeStep Next(HeroUpgradeStep step);
}  // namespace hero_upgrade_step

namespace hero_prices {

// The highest level any hero reaches.
inline constexpr std::int32_t AbsoluteLevelCap = 15000;

// What hero prices are multiplied by under price reductions that add up to `reductions` (the artifacts'
// effects): 1 - reductions, never below 0.
double PriceMultiplier(double reductions);

// How far below the server's price the client's may fall and still agree: a billionth, for the order in
// which the two sides summed floating-point reductions and truncated prices. A purse may fall as short
// of a price by as much (and is then emptied); anything more is not the price, or not enough.
inline constexpr double PriceDrift = 1e-9;

// How close to its end a hero's death is already over, for the game and the server alike: the game
// brings a hero back for nothing when its own clock, which may run a few seconds ahead of the server's,
// reaches the death's end, and the server must not charge bottles the game never counted for what is
// left by its clock.
inline constexpr double ReviveGraceSeconds = 5;
// Hours a fallen hero stays dead, for the game and the server alike: the `Hours` of the last row of the
// revive table (written from the longest time left to the shortest) whose hours are above 0, and 12
// when none is. The server keeps the death the game shows and counts down.
std::int32_t DeathHours(std::span<const config::ReviveEntry> rows);
// Whether `offered` (the client's price, or the purse) covers `price` within the drift.
bool Covers(Quad offered, Quad price);

// The gold to go from currentLevel to targetLevel: the level series plus the price of every ability
// unlocked on the way, times the price multiplier, truncated and at least 1; 0 for a missing or
// disabled hero and for a target below the current level.
Quad CostForUpgrade(const config::HeroConfigEntry* entry, std::int32_t currentLevel, std::int32_t targetLevel,
                    Quad priceMultiplier);
// The smallest level above currentLevel that unlocks a visible, enabled ability (999 reads as 1000);
// -1 when there is none.
std::int32_t NextAbilityLevel(const config::HeroConfigEntry& entry, std::int32_t currentLevel);
// The highest level up to maxLevel that `coins` buys from currentLevel, searched by halves over
// `price(target)`; -1 when not even one level is affordable (both prices are then that level's).
std::int32_t HighestAffordableLevel(const std::function<Quad(std::int32_t)>& price, Quad coins,
                                    std::int32_t currentLevel, std::int32_t maxLevel, Quad& levelCost,
                                    Quad& nextLevelCost);

}  // namespace hero_prices
}  // namespace orvik::model
