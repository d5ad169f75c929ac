// The clan science's and the clan arena's services in the game's container, and the science screens.
#pragma once

namespace orvik::framework {
class Container;
}

namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::features::clan_science {

// The components of the science screens' templates.
void InstallComponents(platform::ComponentRegistry& registry);
// Registers the science and influence controllers and the science requests, which live from the start
// of the game so that the session's science modifiers reach the stats.
void Install(framework::Container& container);
// The science screens' mediators with their rows of the view-to-mediator and preload tables.
void InstallScreens(framework::Container& container);

}  // namespace orvik::features::clan_science
