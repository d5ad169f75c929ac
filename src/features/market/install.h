// The marketplace's services in the game's container.
#pragma once

namespace orvik::framework {
class Container;
}

namespace orvik::features::market {

void Install(framework::Container& container);

}  // namespace orvik::features::market
