/*
 * Picks the screen for a mission id by trying the branches in order, the first match winning, so
 * an id that fits none of them opens nothing.
 */
#include "features/realms/show_entity_popup_command.h"

#include "config/enumerations/enumerations.h"
#include "features/realms/mines/clan_mine_mediator.h"
#include "model/events/ui_events.h"
#include "model/realm/castles_screen.h"
#include "model/realm/realm_entities_controller.h"
#include "model/ui/view_type.h"
#include "model/world_map/world_map_ui.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::realms {

void ShowEntityPopupCommand::Execute(model::MissionId payload) {
  if (payload.IsDefault()) {
    ExecuteDefault();
  } else if (payload.IsClanMine()) {
    ShowClanMine(payload);
  } else if (payload.IsMainDarkCastle() || payload.IsAvanpost()) {
    // The mediator gets both values before the popup is requested, because the popup call itself
    // carries no id.
    Castles->SetOpenMapOnClose(MapShown());
    Castles->SetPreloadId(payload);
    ScreenManager->ShowPopup(model::ViewType::Castles);
  } else if (payload.IsLair()) {
    UINotifier->Notify<model::UIEvents::ShowRoyalHuntRealmView>(payload);
  }
}

void ShowEntityPopupCommand::ExecuteDefault() {
  const auto mines = RealmEntitiesController->SelfEntities(config::RealmEntityType::ClanMine);
  // An empty list and a null first entry both lead to the missions list, so the dereference
  // further down has a real entity.
  if (mines.empty() || !mines.front()) {
    UINotifier->Notify<model::UIEvents::ShowMissionsListPopup>();
    return;
  }
  ShowClanMine(mines.front()->Id);
}

void ShowEntityPopupCommand::ShowClanMine(const model::MissionId& missionId) {
  // Set before the panel opens, as the open call passes no mission id.
  Mediator->ClanMineId = missionId;
  ScreenManager->OpenPanelByView(model::ViewType::ClanMine, {}, true, true);
}

bool ShowEntityPopupCommand::MapShown() const { return Map != nullptr && Map->IsShown(); }

}  // namespace orvik::features::realms
