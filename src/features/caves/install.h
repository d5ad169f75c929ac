// The caves' services in the game's container.
#pragma once

namespace orvik::framework {
class Container;
}

namespace orvik::features::caves {

// Registers the caves controller, which lives from the start of the game to take the session's caves.
void Install(framework::Container& container);

}  // namespace orvik::features::caves
