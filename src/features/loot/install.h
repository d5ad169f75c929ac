// The inventory's entries: its components for the templates, its mediator, and the row of the
// view-to-mediator table.
#pragma once

namespace orvik::framework {
class Container;
}

namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::features::loot {

void InstallComponents(platform::ComponentRegistry& registry);
// Registers the mediator and its row in the view-to-mediator table, which the container holds.
void Install(framework::Container& container);

}  // namespace orvik::features::loot
