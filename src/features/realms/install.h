// The realms' entries in the game's container and the components of their screens.
#pragma once

namespace orvik::framework {
class Container;
}
namespace orvik::framework {
template <class TEventGroup>
class INotifier;
}
namespace orvik::model {
struct IUIEvent;
}
namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::features::realms {

// Registers the realms controller, which lives from the start of the game, and the realm's services.
void Install(framework::Container& container);
// The components of the castle screens' templates.
void InstallComponents(platform::ComponentRegistry& registry);
// The castles screen's mediator and its row of the view-to-mediator table.
void InstallScreens(framework::Container& container);
// The UI events the castle screens answer.
void BindCommands(framework::INotifier<model::IUIEvent>& ui);

}  // namespace orvik::features::realms
