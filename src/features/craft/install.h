// The craft screen's entries: its components for the templates, its mediator, helper and actions,
// and its row of the view-to-mediator table.
#pragma once

namespace orvik::framework {
class Container;
}

namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::features::craft {

void InstallComponents(platform::ComponentRegistry& registry);
void Install(framework::Container& container);

}  // namespace orvik::features::craft
