/*
 * Two start-up steps that work as a pair: one tells the container which class answers for each
 * mediator and helper, the other ties view types to those same mediators. Each mediator in the map
 * is also registered in the container, so a new screen needs an entry in both.
 */
#include "ui/hud/install.h"

#include "framework/container/container.h"
#include "ui/hud/abilities/abilities_ui_mediator.h"
#include "ui/hud/game_hud_mediator.h"
#include "ui/hud/info_panel_mediator.h"
#include "ui/hud/markers/markers_helper.h"
#include "ui/hud/shortcuts/shortcuts_helper.h"
#include "ui/screens/update_game_view.h"
#include "ui/screens/view_mediators.h"

namespace orvik::ui {

void InstallHud(framework::Container& container) {
  // UpdateGameMediator is registered under its own class rather than an interface, so the screen
  // map has to name that class too.
  container.RegisterSingleton<IGameHUDMediator, GameHUDMediator>()
      .RegisterSingleton<IInfoPanelMediator, InfoPanelMediator>()
      .RegisterSingleton<IAbilitiesUIMediator, AbilitiesUIMediator>()
      .RegisterSingleton<UpdateGameMediator, UpdateGameMediator>()
      .RegisterStandalone<IMarkersHelper, MarkersHelper>()
      .RegisterStandalone<IShortcutsHelper, ShortcutsHelper>();
}

void AddHudScreens(ViewMediatorMap& map) {
  map.Add<IGameHUDMediator>(model::ViewType::GameHUDView);
  map.Add<IInfoPanelMediator>(model::ViewType::InfoPanelView);
  map.Add<IAbilitiesUIMediator>(model::ViewType::AbilitiesView);
  // The HUD's update button opens the client update popup.
  map.Add<UpdateGameMediator>(model::ViewType::UpdateGamePopup);
}

}  // namespace orvik::ui
