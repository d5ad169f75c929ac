// The rules of combat, in one place: how hard a hit strikes, how often it is dodged, and how many
// cards of a stack a wound leaves standing.
#pragma once

#include <cstdint>

namespace orvik::local_server::battle::rules {

// A dodge is never likelier than this, in percent.
inline constexpr std::int32_t kMaxDodge = 25;
// What a defence reaction takes off a hit when its ability names no share, in percent.
inline constexpr std::int32_t kDefaultDefence = 50;

// max(1, stat x units x 100 / (100 + defence)); a negative defence counts as 0, and the result
// saturates at the 64-bit maximum.
std::int64_t PhysicalDamage(std::int64_t stat, std::int64_t units, std::int64_t defence);
// min(25, (target's agility - source's agility) x 50 / (sum of both)) percent, never below 0.
std::int32_t DodgeChance(std::int64_t sourceAgility, std::int64_t targetAgility);
// A hit with the striker's and the struck card's quasi stats, in percent: the attack bonus adds its
// share to the hit, then the defence bonus takes its share off what is left (at most the whole hit,
// and an attack bonus takes off at most the whole hit); never below 1, saturating.
std::int64_t WithBonuses(std::int64_t damage, std::int64_t attackBonus, std::int64_t defenceBonus);
// A dodge chance with the struck card's dodge bonus added, in percent points, kept within 0 and 25.
std::int32_t WithDodgeBonus(std::int32_t chance, std::int64_t dodgeBonus);
// ceil(hit points / one card's hit points); 0 once the hit points are gone.
std::int64_t CountAfter(std::int64_t hitPoints, std::int64_t unitHitPoints);
// `value` x percent / 100, saturating.
std::int64_t Share(std::int64_t value, std::int64_t percent);

}  // namespace orvik::local_server::battle::rules
