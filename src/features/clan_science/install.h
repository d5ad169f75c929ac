// The clan science's and the clan arena's services in the game's container.
#pragma once

namespace orvik::framework {
class Container;
}

namespace orvik::features::clan_science {

// Registers the science and influence controllers, which live from the start of the game so that the
// session's science modifiers reach the stats.
void Install(framework::Container& container);

}  // namespace orvik::features::clan_science
