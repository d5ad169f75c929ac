#include "features/realms/castles/show_castle_popup_command.h"

#include "model/realm/castles_screen.h"
#include "model/ui/view_type.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::realms {

void ShowCastlePopupCommand::Execute(std::int32_t index) {
  const bool fromMap = ScreenManager->ViewActive(model::ViewType::WorldMapUIView);
  Castles->SetOpenMapOnClose(fromMap);
  // The map makes way for the castles, which bring it back when they close. The game stands under them
  // as it does under any popup: the tall map had hidden the game's screen, which left the castles over
  // a black screen.
  if (fromMap) {
    ScreenManager->HideView(model::ViewType::WorldMapUIView);
    if (!ScreenManager->ViewActive(model::ViewType::GameHUDView))
      ScreenManager->OpenPanelByView(model::ViewType::GameHUDView, {}, true, true);
  }
  Castles->SetPreloadIndex(index);
  ScreenManager->ShowPopup(model::ViewType::Castles);
}

}  // namespace orvik::features::realms
