#pragma once

#include <string>

namespace orvik::features::bank {

// The void shard's inline mark for a price on a violet button, drawn three quarters as large again as
// the count's font size: at an inline picture's own size, a little taller than the count's capitals,
// the pale shard is a speck that the button's violet swallows. The mark's run is set two fifths larger
// than the count, which puts the picture at that height.
std::string VoidShardButtonMark();

}  // namespace orvik::features::bank
