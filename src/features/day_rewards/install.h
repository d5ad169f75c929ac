// The day rewards' services in the game's container.
#pragma once

namespace orvik::framework {
class Container;
}

namespace orvik::features::day_rewards {

// Registers the day rewards controller, which lives from the start of the game to take the session's
// calendar.
void Install(framework::Container& container);

}  // namespace orvik::features::day_rewards
