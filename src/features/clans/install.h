// The clans' services in the game's container.
#pragma once

namespace orvik::framework {
class Container;
}

namespace orvik::features::clans {

void Install(framework::Container& container);

}  // namespace orvik::features::clans
