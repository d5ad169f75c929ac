// The clans' services in the game's container, and their screens' components for templates.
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

namespace orvik::features::clans {

void InstallComponents(platform::ComponentRegistry& registry);
// The clan requests, which the rules need early.
void Install(framework::Container& container);
// The clan screens' mediators and their rows of the view-to-mediator table.
void InstallScreens(framework::Container& container);
// The commands of the UI events that lead into the clan screens.
void BindCommands(framework::INotifier<model::IUIEvent>& ui);

}  // namespace orvik::features::clans
