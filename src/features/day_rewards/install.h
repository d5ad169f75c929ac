// The day rewards' services, screen and command in the game.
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

namespace orvik::features::day_rewards {

// The components of the day-rewards screen's templates.
void InstallComponents(platform::ComponentRegistry& registry);
// Registers the day rewards controller, which lives from the start of the game to take the session's
// calendar.
void Install(framework::Container& container);
// The screen's mediator and its row of the view table, once the table is in the container.
void InstallScreens(framework::Container& container);
// The command that opens the screen, for the game context.
void BindCommands(framework::INotifier<model::IUIEvent>& ui);

}  // namespace orvik::features::day_rewards
