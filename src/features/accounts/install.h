#pragma once

namespace orvik::framework {
class Container;
template <class G>
class INotifier;
}  // namespace orvik::framework
namespace orvik::model {
struct IUIEvent;
}
namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::features::accounts {

// Registers the rate-the-game controller and the profile helper in the game's container; the profile
// helper needs the backend's avatar pictures (`model::IUserAvatarsCache`) beside it.
void Install(framework::Container& container);

// Registers the link-account panel's mediator for its screen.
void InstallScreens(framework::Container& container);
// Binds the opening of the link-account panel.
void BindCommands(framework::INotifier<model::IUIEvent>& ui);

// Registers the link panel's components with the templates.
void InstallComponents(platform::ComponentRegistry& registry);

}  // namespace orvik::features::accounts
