// The chat's services, components and screen in the game.
#pragma once

namespace orvik::framework {
class Container;
template <class TEventGroup>
class INotifier;
}  // namespace orvik::framework
namespace orvik::model {
struct IPlayerBlockingEvent;
struct IUIEvent;
}  // namespace orvik::model
namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::features::chat {

void InstallComponents(platform::ComponentRegistry& registry);
void Install(framework::Container& container);
void InstallScreens(framework::Container& container);
// Binds the blacklist's and blocking's commands to the events that run them.
void BindCommands(framework::INotifier<model::IUIEvent>& ui,
                  framework::INotifier<model::IPlayerBlockingEvent>& blocking);

}  // namespace orvik::features::chat
