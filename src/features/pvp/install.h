// The PvP run's services and commands in the game's container.
#pragma once

#include "framework/events/notifier.h"
#include "model/events/event_groups.h"

namespace orvik::framework {
class Container;
}

namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::features::pvp {

// Registers the versus pieces, the PvP run and its helpers.
void Install(framework::Container& container);
// The PvP screen and the item details, with their rows of the view table.
void InstallScreens(framework::Container& container);
// The result and tips popups and the screens' components.
void InstallComponents(platform::ComponentRegistry& registry);
// Shows each reported run's result.
void BindCommands(framework::INotifier<model::IPVPEvent>& pvp);

}  // namespace orvik::features::pvp
