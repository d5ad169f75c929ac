// The realms' entries in the game's container.
#pragma once

namespace orvik::framework {
class Container;
}

namespace orvik::features::realms {

// Registers the realms controller, which lives from the start of the game.
void Install(framework::Container& container);

}  // namespace orvik::features::realms
