// The rating boss's services in the game's container.
#pragma once

namespace orvik::framework {
class Container;
}

namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::features::rating_boss {

// Registers the rating boss controller, which lives from the start of the game to take the session's
// record, and the boss's fight with its mode.
void Install(framework::Container& container);
// The boss's screen and its mediator.
void InstallScreens(framework::Container& container);
void InstallComponents(platform::ComponentRegistry& registry);

}  // namespace orvik::features::rating_boss
