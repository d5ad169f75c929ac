// Registers the hero screens: their components for templates, their mediators in the game's container
// and their rows in the screen tables.
#pragma once

namespace orvik::framework {
class Container;
template <class TFamily>
class INotifier;
}  // namespace orvik::framework
namespace orvik::model {
struct IHeroesEvent;
struct IUIEvent;
}  // namespace orvik::model
namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::features::heroes {

// The hero popups' commands on the heroes events: the new hero greeting, the raised rarity and the
// gild a hero gave itself. The game context binds them when it activates.
void BindCommands(framework::INotifier<model::IHeroesEvent>& heroes);
// The altar's recycle popup, on the UI events that ask for it.
void BindUiCommands(framework::INotifier<model::IUIEvent>& ui);

// The scene sprites that the hero screens and the battle cards share; registering them again does nothing.
void InstallSpriteComponents(platform::ComponentRegistry& registry);
// The hero screens' components; registering them again does nothing.
void InstallHeroesComponents(platform::ComponentRegistry& registry);
// The mediators, under their interfaces, and the view-to-mediator rows of the screen tables that
// `container` or its parents hold.
void Install(framework::Container& container);

}  // namespace orvik::features::heroes
