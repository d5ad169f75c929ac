// The loot screens' entries: their components for the templates, their mediators and services, the
// rows of the view-to-mediator table, and the commands of the UI events they answer.
#pragma once

#include "framework/events/notifier.h"
#include "model/events/ui_events.h"

namespace orvik::framework {
class Container;
}

namespace orvik::platform {
class ComponentRegistry;
}

namespace orvik::features::loot {

void InstallComponents(platform::ComponentRegistry& registry);
// Registers the inventory's and the chest screen's mediators with their rows of the view-to-mediator
// table, the loot popups that the rules open (`model::ILootPopups`), and the level-pack rewards
// (`model::ILevelRewardsPresenter`).
void Install(framework::Container& container);
// Binds the chest screen and the pack preview to their UI events.
void BindCommands(framework::INotifier<model::IUIEvent>& ui);

}  // namespace orvik::features::loot
