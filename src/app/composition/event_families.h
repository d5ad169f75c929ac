#pragma once

namespace orvik::framework {
class Container;
}

namespace orvik::app::composition {

// One notifier for every event family of the game, in the order they are registered.
void RegisterEvents(framework::Container& container);

}  // namespace orvik::app::composition
