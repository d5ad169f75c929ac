// The daily boss's controller, fight mode and commands in the game's container.
#pragma once

#include "framework/events/notifier.h"
#include "model/events/ui_events.h"

namespace orvik::framework {
class Container;
}

namespace orvik::features::daily_boss {

// Registers the controller and the fight, and enters the fight in the gameplay controller's modes.
void Install(framework::Container& container);
// The popup's opening and the switch into the fight.
void BindCommands(framework::INotifier<model::IUIEvent>& ui);

}  // namespace orvik::features::daily_boss
