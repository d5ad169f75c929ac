// Opens the screen of the realm entity the player points at: a clan mine's screen, the castles
// screen on a castle, or the royal hunt on a lair; the default id opens the player's first clan mine,
// or the missions list when the clan holds none.
#pragma once

#include "framework/commands/base_command.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "model/events/event_groups.h"
#include "model/missions/mission_id.h"

namespace orvik::model {
struct IUIEvent;
class ICastlesMediator;
class IRealmEntitiesController;
class IWorldMapUIMediator;
}  // namespace orvik::model
namespace orvik::ui {
class IScreenManager;
}  // namespace orvik::ui

namespace orvik::features::realms {

class ClanMineMediator;

class ShowEntityPopupCommand final : public framework::Command<model::MissionId> {
 public:
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(ClanMineMediator, Mediator);
  DEPENDENCY(model::ICastlesMediator, Castles);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(model::IRealmEntitiesController, RealmEntitiesController);
  DEPENDENCY(model::IWorldMapUIMediator, Map);

  void Execute(model::MissionId payload) override;
  // The player's first clan mine, else the missions list.
  void ExecuteDefault();

 private:
  void ShowClanMine(const model::MissionId& missionId);
  bool MapShown() const;
};

}  // namespace orvik::features::realms
