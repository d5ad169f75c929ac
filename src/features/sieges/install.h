// The sieges' entries in the game's container.
#pragma once

namespace orvik::framework {
class Container;
}

namespace orvik::features::sieges {

// Registers the boss and lair siege requests, after the realm's and the league's.
void Install(framework::Container& container);

}  // namespace orvik::features::sieges
