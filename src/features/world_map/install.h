// The world map's entries: its catalogue in the main container, and its state, helper and controller
// in the game's container, with the hero missions to its mines.
#pragma once

#include "framework/events/notifier.h"
#include "model/events/clicker_events.h"
#include "model/events/ui_events.h"

namespace orvik::framework {
class Container;
}

namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::features::world_map {

// The catalogue, which the configure pass fills from the settings file.
void InstallCatalogue(framework::Container& main);
void Install(framework::Container& container);
// The map's screen and its row of the view table.
void InstallScreens(framework::Container& container);
// The components of the world map's templates; registering them again does nothing.
void InstallComponents(platform::ComponentRegistry& registry);
// The UI events that the world map's commands answer.
void BindCommands(framework::INotifier<model::IUIEvent>& ui);
// The clicker events that a world-map event's start, finish and failed timer lead to.
void BindClickerCommands(framework::INotifier<model::IClickerEvent>& clicker);

}  // namespace orvik::features::world_map
