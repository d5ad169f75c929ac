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
// The result and tips popups.
void InstallComponents(platform::ComponentRegistry& registry);
// Shows each reported run's result.
void BindCommands(framework::INotifier<model::IPVPEvent>& pvp);

}  // namespace orvik::features::pvp
