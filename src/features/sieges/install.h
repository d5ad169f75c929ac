// The sieges' entries in the game's container and the component registry.
#pragma once

namespace orvik::framework {
class Container;
template <class TEventGroup>
class INotifier;
}  // namespace orvik::framework
namespace orvik::model {
struct IUIEvent;
}
namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::features::sieges {

// Registers the boss, lair and labyrinth siege requests, after the realm's and the league's.
void Install(framework::Container& container);
// The siege screens' components; the league's panels that they reuse come with the battler's.
void InstallComponents(platform::ComponentRegistry& registry);
// The siege screens' mediators with their rows of the view-to-mediator table.
void InstallScreens(framework::Container& container);
// The command that opens the labyrinth from the HUD.
void BindCommands(framework::INotifier<model::IUIEvent>& ui);

}  // namespace orvik::features::sieges
