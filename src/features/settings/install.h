#pragma once

namespace orvik::framework {
class Container;
}  // namespace orvik::framework
namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::features::settings {

// Registers the settings screen's mediator and its row of the view-to-mediator table.
void InstallScreen(framework::Container& container);
// Registers the settings screen's components for its templates.
void InstallComponents(platform::ComponentRegistry& registry);

}  // namespace orvik::features::settings
