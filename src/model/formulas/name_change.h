// What a change of name costs: shown by the profile editor and charged by the server alike.
#pragma once

#include <cstdint>

namespace orvik::model::name_change {

// Magic bottles for one rename after the first, free, one; the price stops rising at the cap.
inline constexpr std::int32_t kStep = 250;
inline constexpr std::int32_t kCap = 1000;

// The price of the next rename, by the renames the player made before it.
std::int32_t Cost(std::int64_t changesMade);

}  // namespace orvik::model::name_change
