// What the marketplace charges: the commission on a listing's price, computed alike by the listing
// form that shows it and the server that keeps it.
#pragma once

#include <cstdint>

namespace orvik::model::market_fees {

// The commission in doubloons on a whole listing's price at `percent`: the price over 100 times the
// percent, in single precision, rounded up (150 at 5 % gives 8, 99 at 5 % gives 5).
std::int32_t Commission(std::int64_t price, std::int32_t percent);

// The largest listing price and wish total the marketplace takes: the screens and the listing records
// keep them in 32 bits.
inline constexpr std::int64_t kMaxTotal = 2'147'483'647;

}  // namespace orvik::model::market_fees
