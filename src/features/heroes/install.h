// Registers the hero screens: their components for templates, their mediators in the game's container
// and their rows in the screen tables.
#pragma once

namespace orvik::framework {
class Container;
}
namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::features::heroes {

void InstallHeroesComponents(platform::ComponentRegistry& registry);
// The mediators, under their interfaces, and the view-to-mediator rows of the screen tables that
// `container` or its parents hold.
void Install(framework::Container& container);

}  // namespace orvik::features::heroes
