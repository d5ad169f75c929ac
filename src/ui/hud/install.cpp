#include "ui/hud/install.h"

#include <string>

#include "framework/container/container.h"
#include "framework/container/container_exception.h"
#include "platform/system/log.h"
#include "ui/hud/abilities/abilities_ui_mediator.h"
#include "ui/hud/game_hud_mediator.h"
#include "ui/hud/info_panel_mediator.h"
#include "ui/hud/markers/markers_helper.h"
#include "ui/hud/shortcuts/shortcuts_helper.h"
#include "ui/screens/update_game_view.h"
#include "ui/screens/view_mediators.h"

namespace orvik::ui {

namespace {

template <class TService>
ViewMediatorMap::Resolver ResolverOf(framework::IMediator& unbound) {
  return [&unbound](framework::IFactoryContainer& container) -> framework::IMediator* {
    try {
      return dynamic_cast<framework::IMediator*>(container.Resolve<TService>());
    } catch (const framework::ContainerException& error) {
      platform::LogWarning(std::string("[HUD] ") + error.what());
      return &unbound;
    }
  };
}

}  // namespace

void InstallHud(framework::Container& container) {
  container.RegisterSingleton<IGameHUDMediator, GameHUDMediator>()
      .RegisterSingleton<IInfoPanelMediator, InfoPanelMediator>()
      .RegisterSingleton<IAbilitiesUIMediator, AbilitiesUIMediator>()
      .RegisterSingleton<UpdateGameMediator, UpdateGameMediator>()
      .RegisterStandalone<IMarkersHelper, MarkersHelper>()
      .RegisterStandalone<IShortcutsHelper, ShortcutsHelper>();
}

void AddHudScreens(ViewMediatorMap& map, framework::IMediator& unbound) {
  map.Add(model::ViewType::GameHUDView, ResolverOf<IGameHUDMediator>(unbound));
  map.Add(model::ViewType::InfoPanelView, ResolverOf<IInfoPanelMediator>(unbound));
  map.Add(model::ViewType::AbilitiesView, ResolverOf<IAbilitiesUIMediator>(unbound));
  // The HUD's update button opens the client update popup.
  map.Add(model::ViewType::UpdateGamePopup, ResolverOf<UpdateGameMediator>(unbound));
}

}  // namespace orvik::ui
