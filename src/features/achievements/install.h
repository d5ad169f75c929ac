// The achievements' services, screen and components in the game.
#pragma once

namespace orvik::framework {
class Container;
}

namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::features::achievements {

// The components of the achievements screen's templates.
void InstallComponents(platform::ComponentRegistry& registry);
// Registers the achievements controller, which lives from the start of the game to take the session's
// reward modifiers and to count the taps.
void Install(framework::Container& container);
// The screen's mediator and its row of the view table, once the table is in the container.
void InstallScreens(framework::Container& container);

}  // namespace orvik::features::achievements
