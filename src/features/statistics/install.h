#pragma once

namespace orvik::framework {
class Container;
}  // namespace orvik::framework
namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::features::statistics {

// Registers the statistics controller; the statistics profile is the main container's.
void Install(framework::Container& container);
// Registers the statistics screen's mediator and its row of the screen table, once the table exists.
void InstallScreen(framework::Container& container);
void InstallComponents(platform::ComponentRegistry& registry);

}  // namespace orvik::features::statistics
