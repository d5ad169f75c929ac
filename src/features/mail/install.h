// The mail's services in the game's container.
#pragma once

namespace orvik::framework {
class Container;
}

namespace orvik::features::mail {

void Install(framework::Container& container);

}  // namespace orvik::features::mail
