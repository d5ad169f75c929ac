// The world map's entries: its catalogue in the main container, and its state, helper and controller
// in the game's container, with the hero missions to its mines.
#pragma once

namespace orvik::framework {
class Container;
}

namespace orvik::features::world_map {

// The catalogue, which the configure pass fills from the settings file.
void InstallCatalogue(framework::Container& main);
void Install(framework::Container& container);

}  // namespace orvik::features::world_map
