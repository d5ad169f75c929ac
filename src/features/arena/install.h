// The clan arena's fight and chests in the game's container.
#pragma once

#include "framework/events/notifier.h"
#include "model/events/ui_events.h"

namespace orvik::framework {
class Container;
}

namespace orvik::features::arena {

// Registers the chests' controller and the fight, and enters the fight in the gameplay controller's modes.
void Install(framework::Container& container);
// The switch into a fight.
void BindCommands(framework::INotifier<model::IUIEvent>& ui);

}  // namespace orvik::features::arena
