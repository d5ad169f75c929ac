// The mail's services in the game's container.
#pragma once

namespace orvik::framework {
class Container;
template <class TEventGroup>
class INotifier;
}  // namespace orvik::framework
namespace orvik::model {
struct IMailEvent;
struct IUIEvent;
}  // namespace orvik::model
namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::features::mail {

// The mail screens' components, for their templates.
void InstallComponents(platform::ComponentRegistry& registry);
void Install(framework::Container& container);
// The mail screens' mediators and their rows of the view table, which exists by then.
void InstallScreens(framework::Container& container);
// Binds the mail's commands to the events that run them.
void BindCommands(framework::INotifier<model::IMailEvent>& mail);
// Binds the commands that open the letter composers.
void BindUiCommands(framework::INotifier<model::IUIEvent>& ui);

}  // namespace orvik::features::mail
