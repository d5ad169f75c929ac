/*
 * Connects the settings screen and the server list to the container, the UI events and the
 * component registry, in three functions that do not call one another.
 */
#include "features/settings/install.h"

#include "features/settings/screen/settings_ui_mediator.h"
#include "features/settings/screen/settings_ui_view.h"
#include "features/settings/screen/settings_widgets.h"
#include "features/settings/server_list/server_list_mediator.h"
#include "features/settings/server_list/server_list_view.h"
#include "features/settings/server_list/show_server_list_command.h"
#include "framework/container/container.h"
#include "framework/events/notifier.h"
#include "model/events/ui_events.h"
#include "platform/templates/component_registry.h"
#include "ui/screens/view_mediators.h"

namespace orvik::features::settings {

void InstallScreen(framework::Container& container) {
  // The singleton and its row in the view map are keyed by the same interface; changing one means
  // changing the other.
  container.RegisterSingleton<model::ISettingsUIMediator, SettingsUIMediator>();
  container.Resolve<ui::ViewMediatorMap>()->Add<model::ISettingsUIMediator>(model::ViewType::SettingsView);
  // The server list mediator has no separate interface here, so its own type serves as the key in
  // both places.
  container.RegisterSingleton<ServerListMediator, ServerListMediator>();
  container.Resolve<ui::ViewMediatorMap>()->Add<ServerListMediator>(model::ViewType::ServerList);
}

void BindCommands(framework::INotifier<model::IUIEvent>& ui) {
  ui.Bind<model::UIEvents::ShowServerListView, ShowServerListCommand>();
}

void InstallComponents(platform::ComponentRegistry& registry) {
  // SettingsUIView stands for the whole set: once it is registered, a repeated call returns
  // without registering anything twice. A component added below is therefore skipped too if the
  // view is already known.
  if (registry.Find(typeid(SettingsUIView)) != nullptr) return;
  registry.Register<SettingsUIView, ui::BaseView>("SettingsUIView");
  registry.Register<SettingsToggleBlock>("SettingsToggleBlock");
  registry.Register<SettingsLanguageEntry>("SettingsLanguageEntry");
  registry.Register<SettingsLanguagePopup>("SettingsLanguagePopup");
  registry.Register<QualityPopup>("QualityPopup");
  registry.Register<ServerListView, ui::BaseView>("ServerListView");
  registry.Register<ServerListScrollItem>("ServerListScrollItem");
  registry.Register<ServerListActionPopup>("ServerListActionPopup");
}

}  // namespace orvik::features::settings
