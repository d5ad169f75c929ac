#pragma once

namespace orvik::framework {
class Container;
}
namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::features::notifications {

// Registers the notification texts, the factories and the scheduling controller in the main container,
// the controller also under its own class for the command that schedules.
void Install(framework::Container& main);
// Registers the permission question in the game's container, where the screens and the tutorial are.
void InstallPermissionsChecker(framework::Container& game);
// The components of the notification templates.
void InstallComponents(platform::ComponentRegistry& registry);

}  // namespace orvik::features::notifications
