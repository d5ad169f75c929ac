// The clicker offers' entries: the components of the offers screen, the rule book, the controller that
// makes the offers, the screen's mediator with its row of the view-to-mediator table, and the command
// that opens the screen on the offline gold.
#pragma once

#include "framework/events/notifier.h"
#include "model/events/event_groups.h"

namespace orvik::framework {
class Container;
}

namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::features::offers {

void InstallComponents(platform::ComponentRegistry& registry);
// Registers `model::IOffersHelper`, the offers controller and `model::IOffersUIMediator`, and binds the
// offers screen to its mediator.
void Install(framework::Container& container);
// Binds the offline-gold offer to the command that shows it.
void BindCommands(framework::INotifier<model::IOffersEvent>& offers);

}  // namespace orvik::features::offers
