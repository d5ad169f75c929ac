// The masking of a siege's boss configuration in siege replies: the id XORed with figures of the
// siege's creation and update times, so that the server masks and the client unmasks alike.
#pragma once

#include <cstdint>

#include "generic/time/date_time.h"

namespace orvik::model::siege_mask {

inline constexpr std::int32_t kDayAddend = 0x35;
inline constexpr std::int32_t kMinuteMultiplier = 0x9E37;
inline constexpr std::int32_t kSecondMultiplier = 0x7F4A;

// id XOR (day of the month of `created` + addend) XOR (its minute x the first multiplier) XOR (the
// second of `updated` x the second multiplier); applied twice it gives the id back.
std::int32_t Mask(std::int32_t id, const generic::DateTime& created, const generic::DateTime& updated);

}  // namespace orvik::model::siege_mask
