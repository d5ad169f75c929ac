/*
 * Connects the account features to the rest of the game, one function for each kind of
 * registration: controllers in the container, the link panel's mediator, the command that opens
 * the panel, and the components that templates name. Callers pass in the container, notifier or
 * registry, and nothing is kept here.
 */
#include "features/accounts/install.h"

#include "features/accounts/link_panel/connect_device_popup.h"
#include "features/accounts/link_panel/link_account_mediator.h"
#include "features/accounts/link_panel/link_account_ui_view.h"
#include "features/accounts/profile_editor/login_or_edit_profile_controller.h"
#include "features/accounts/profile_editor/login_or_edit_profile_popup.h"
#include "features/accounts/profile_helper.h"
#include "features/accounts/rate_game_controller.h"
#include "features/accounts/select_account/select_account_controller.h"
#include "features/accounts/select_account/select_account_popup.h"
#include "features/accounts/show_link_panel_command.h"
#include "framework/container/container.h"
#include "framework/events/notifier.h"
#include "model/events/ui_events.h"
#include "model/ui/view_type.h"
#include "platform/templates/component_registry.h"
#include "ui/screens/view_mediators.h"

namespace orvik::features::accounts {

void Install(framework::Container& container) {
  // Each controller is registered under its model interface, so other features can ask for it
  // without knowing the class.
  container.RegisterSingleton<model::IRateGameController, RateGameController>()
      .RegisterSingleton<model::IProfileHelper, ProfileHelper>()
      .RegisterSingleton<model::ILoginOrEditProfileController, LoginOrEditProfileController>()
      .RegisterSingleton<model::ISelectAccountController, SelectAccountController>();
}

void InstallScreens(framework::Container& container) {
  container.RegisterSingleton<model::ILinkAccountMediator, LinkAccountMediator>();
  // Resolves the mediator map at once, so the map must already be registered in this container.
  // The mediator is tied to its view type by interface.
  container.Resolve<ui::ViewMediatorMap>()->Add<model::ILinkAccountMediator>(model::ViewType::LinkAccount);
}

void BindCommands(framework::INotifier<model::IUIEvent>& ui) {
  ui.Bind<model::UIEvents::ShowLinkAccountView, ShowLinkPanelCommand>();
}

void InstallComponents(platform::ComponentRegistry& registry) {
  // LinkAccountUIView stands for the whole group: if it is known, all are taken as registered and
  // a repeated call does nothing. It must therefore stay among the registrations below.
  if (registry.Find(typeid(LinkAccountUIView)) != nullptr) return;
  registry.Register<LinkAccountUIView, ui::BaseView>("LinkAccountUIView");
  registry.Register<LinkAccountItem>("LinkAccountItem");
  registry.Register<ConnectDevicePopup>("ConnectDevicePopup");
  registry.Register<LoginOrEditProfilePopup, ui::Popup>("LoginOrEditProfilePopup");
  registry.Register<SelectAccountPopup, ui::Popup>("SelectAccountPopup");
  registry.Register<SelectAccountPopupElement>("SelectAccountPopupElement");
}

}  // namespace orvik::features::accounts
