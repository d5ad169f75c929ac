#pragma once

#include <string>

namespace orvik::features::bank {

// The void shard's inline mark for a price on a violet button, drawn three quarters as large again as
// the count beside it: at the count's size the pale shard was a speck that the button's violet swallowed.
std::string VoidShardButtonMark();

}  // namespace orvik::features::bank
