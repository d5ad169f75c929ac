// The weekly ratings' services, screen and command in the game.
#pragma once

namespace orvik::framework {
class Container;
template <class>
class INotifier;
}  // namespace orvik::framework

namespace orvik::model {
struct IUIEvent;
}

namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::features::ratings {

// The components of the weekly ratings screen's templates.
void InstallComponents(platform::ComponentRegistry& registry);
// The standings controller, which lives from the start to empty its lists when the game stops, and
// the rewards lists' helper.
void Install(framework::Container& container);
// The screen's mediator and its row of the view table, once the table is in the container.
void InstallScreens(framework::Container& container);
// The command that opens the screen, for the game context.
void BindCommands(framework::INotifier<model::IUIEvent>& ui);

}  // namespace orvik::features::ratings
