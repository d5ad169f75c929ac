#pragma once

namespace orvik::framework {
class Container;
}  // namespace orvik::framework
namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::features::accounts {

// Registers the rate-the-game controller and the profile helper in the game's container; the profile
// helper needs the backend's avatar pictures (`model::IUserAvatarsCache`) beside it.
void Install(framework::Container& container);

// Registers the link panel's components with the templates.
void InstallComponents(platform::ComponentRegistry& registry);

}  // namespace orvik::features::accounts
