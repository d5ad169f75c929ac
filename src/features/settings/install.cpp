#include "features/settings/install.h"

#include "features/settings/screen/settings_ui_mediator.h"
#include "features/settings/screen/settings_ui_view.h"
#include "features/settings/screen/settings_widgets.h"
#include "framework/container/container.h"
#include "platform/templates/component_registry.h"
#include "ui/screens/view_mediators.h"

namespace orvik::features::settings {

void InstallScreen(framework::Container& container) {
  container.RegisterSingleton<model::ISettingsUIMediator, SettingsUIMediator>();
  container.Resolve<ui::ViewMediatorMap>()->Add<model::ISettingsUIMediator>(model::ViewType::SettingsView);
}

void InstallComponents(platform::ComponentRegistry& registry) {
  if (registry.Find(typeid(SettingsUIView)) != nullptr) return;
  registry.Register<SettingsUIView, ui::BaseView>("SettingsUIView");
  registry.Register<SettingsToggleBlock>("SettingsToggleBlock");
  registry.Register<SettingsLanguageEntry>("SettingsLanguageEntry");
  registry.Register<SettingsLanguagePopup>("SettingsLanguagePopup");
  registry.Register<QualityPopup>("QualityPopup");
}

}  // namespace orvik::features::settings
