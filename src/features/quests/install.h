// The quests' services, screens and commands in the game.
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

namespace orvik::features::quests {

// The components of the quest screens' templates.
void InstallComponents(platform::ComponentRegistry& registry);
// Registers the quests controller, which lives from the start of the game to take the session's quests,
// and the progress sources.
void Install(framework::Container& container);
// The screens' mediators and their rows of the view table, once the table is in the container.
void InstallScreens(framework::Container& container);
// The commands that open the quest screens, for the game context.
void BindCommands(framework::INotifier<model::IUIEvent>& ui);

}  // namespace orvik::features::quests
