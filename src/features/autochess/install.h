// The autochess match's entries: the board's and the match HUD's components for the templates, and
// the match's services in the game's container.
#pragma once

namespace orvik::framework {
class Container;
template <class TFamily>
class INotifier;
}  // namespace orvik::framework
namespace orvik::model {
struct IUIEvent;
}
namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::features::autochess {

void InstallComponents(platform::ComponentRegistry& registry);

// The board of the scene "Chess" (its root "Chess"), the match HUD's port over the board's HUD and the
// match controller, and the cache of match histories.
void Install(framework::Container& container);
// The lobby's, the history screen's and the profile screen's mediators and their rows of the
// view-to-mediator table.
void InstallScreens(framework::Container& container);
// The commands that open a player's match history and autochess profile.
void BindCommands(framework::INotifier<model::IUIEvent>& ui);

}  // namespace orvik::features::autochess
