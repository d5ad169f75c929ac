#pragma once

namespace orvik::framework {
class Container;
}  // namespace orvik::framework

namespace orvik::ui {

class ViewMediatorMap;

// Registers the game HUD's, the info panel's and the abilities panel's mediators, the badge markers and
// the shortcut bar in the game's container.
void InstallHud(framework::Container& container);

// Binds the HUD's screens to their mediators. A mediator that the container cannot resolve is a fault
// of the game's composition: the screen's first opening, at start-up, fails with the type it lacks.
void AddHudScreens(ViewMediatorMap& map);

}  // namespace orvik::ui
