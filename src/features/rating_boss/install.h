// The rating boss's services in the game's container.
#pragma once

namespace orvik::framework {
class Container;
}

namespace orvik::features::rating_boss {

// Registers the rating boss controller, which lives from the start of the game to take the session's
// record, and the boss's fight with its mode.
void Install(framework::Container& container);

}  // namespace orvik::features::rating_boss
