#include "features/accounts/install.h"

#include "features/accounts/link_panel/connect_device_popup.h"
#include "features/accounts/link_panel/link_account_ui_view.h"
#include "features/accounts/profile_editor/login_or_edit_profile_controller.h"
#include "features/accounts/profile_editor/login_or_edit_profile_popup.h"
#include "features/accounts/profile_helper.h"
#include "features/accounts/rate_game_controller.h"
#include "framework/container/container.h"
#include "platform/templates/component_registry.h"

namespace orvik::features::accounts {

void Install(framework::Container& container) {
  container.RegisterSingleton<model::IRateGameController, RateGameController>()
      .RegisterSingleton<model::IProfileHelper, ProfileHelper>()
      .RegisterSingleton<model::ILoginOrEditProfileController, LoginOrEditProfileController>();
}

void InstallComponents(platform::ComponentRegistry& registry) {
  if (registry.Find(typeid(LinkAccountUIView)) != nullptr) return;
  registry.Register<LinkAccountUIView, ui::BaseView>("LinkAccountUIView");
  registry.Register<LinkAccountItem>("LinkAccountItem");
  registry.Register<ConnectDevicePopup>("ConnectDevicePopup");
  registry.Register<LoginOrEditProfilePopup, ui::Popup>("LoginOrEditProfilePopup");
}

}  // namespace orvik::features::accounts
