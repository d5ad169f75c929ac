/*
 * Ends the fight as a draw when a peace expendable is used, and as left when the mode is
 * deactivated.
 */
#include "core/pvp/versus_controller_base.h"

#include "config/enumerations/enumerations.h"
#include "model/events/pvp_events.h"

namespace orvik::core {

generic::Steps VersusControllerBase::ActivateRoutine() {
  PVPNotifier->Subscribe<model::PVPEvents::PVPExpendableUsed>(this,
                                                              &VersusControllerBase::OnFinishBattleWithPeace);
  co_return;
}

void VersusControllerBase::OnDeactivate() {
  PVPNotifier->Unsubscribe<model::PVPEvents::PVPExpendableUsed>(
      this, &VersusControllerBase::OnFinishBattleWithPeace);
  // This also runs after a fight that already ended in victory or a draw, so FinishBattle must
  // ignore a call with no fight running.
  FinishBattle(model::VersusOutcome::PlayerLeft);
}

void VersusControllerBase::OnFinishBattleWithPeace(config::PVPExpendableType type) {
  if (type == config::PVPExpendableType::Peace) {
    FinishBattle(model::VersusOutcome::Draw);
  }
}

}  // namespace orvik::core
