#pragma once

namespace orvik::framework {
class Container;
template <class T>
class INotifier;
}  // namespace orvik::framework
namespace orvik::model {
struct IUIEvent;
}
namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::features::settings {

// Registers the settings screen's and the server list's mediators and their rows of the
// view-to-mediator table.
void InstallScreen(framework::Container& container);
// Binds the command that opens the server list.
void BindCommands(framework::INotifier<model::IUIEvent>& ui);
// Registers the settings screen's components for its templates.
void InstallComponents(platform::ComponentRegistry& registry);

}  // namespace orvik::features::settings
