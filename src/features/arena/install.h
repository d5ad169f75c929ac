// The clan arena's fight, chests and screen in the game's container.
#pragma once

#include "framework/events/notifier.h"
#include "model/events/ui_events.h"

namespace orvik::framework {
class Container;
}
namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::features::arena {

// The arena screen's components, for its templates.
void InstallComponents(platform::ComponentRegistry& registry);
// Registers the chests' controller and the fight, and enters the fight in the gameplay controller's modes.
void Install(framework::Container& container);
// The arena screen's mediator, its row of the view-to-mediator table and its preload.
void InstallScreens(framework::Container& container);
// The switch into a fight.
void BindCommands(framework::INotifier<model::IUIEvent>& ui);

}  // namespace orvik::features::arena
