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
// reward modifiers and to count the taps, and the screen's mediator.
void Install(framework::Container& container);

}  // namespace orvik::features::achievements
