#pragma once

namespace orvik::framework {
class Container;
class IMediator;
}  // namespace orvik::framework

namespace orvik::ui {

class ViewMediatorMap;

// Registers the game HUD's, the info panel's and the abilities panel's mediators, the badge markers and
// the shortcut bar in the game's container.
void InstallHud(framework::Container& container);

// Binds the two screens to their mediators; while a service that one needs is not registered in the
// game yet, that screen gets `unbound` instead, shows its own layout, and the log names what is missing.
void AddHudScreens(ViewMediatorMap& map, framework::IMediator& unbound);

}  // namespace orvik::ui
