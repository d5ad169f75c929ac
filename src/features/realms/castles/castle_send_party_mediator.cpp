/*
 * Ties the send-party panel to the castles screen while MainView is set; opening and closing the
 * panel are both switches of that screen's state.
 */
#include "features/realms/castles/castle_send_party_mediator.h"

#include <utility>

#include "features/realms/castles/castles_view.h"
#include "model/loot/loot_describer.h"

namespace orvik::features::realms {

// On release the mainView argument is ignored: the stored MainView finds the panel to unbind, so
// it is cleared last.
void CastleSendPartyMediator::Please(CastlesView* mainView, bool initialize) {
  if (initialize) MainView = mainView;
  EntitySendPartyUIRoot* panel = MainView ? MainView->_sendPartyRoot.Get() : nullptr;
  if (panel) {
    panel->Back.Please(initialize, this, &CastleSendPartyMediator::Close);
    panel->LootHintShow.Please(initialize, this, &CastleSendPartyMediator::ShowLootInfo);
  }
  EntitySendPartyMediator::Please(panel, initialize);
  if (!initialize) MainView = nullptr;
}

void CastleSendPartyMediator::Show(Entity entity) {
  // The current parameter is passed on, so the screen keeps it while the panel is open.
  if (MainView) MainView->Switch(CastlesState::SendParty, MainView->CurrentState.parameter);
  EntitySendPartyMediator::Show(std::move(entity));
}

void CastleSendPartyMediator::Close() {
  if (!MainView) return;
  // Copied, so that a change to PreviousState during Switch cannot alter the arguments.
  const CastlesStatePair previous = MainView->PreviousState;
  MainView->Switch(previous.state, previous.parameter);
}

void CastleSendPartyMediator::ShowLootInfo(std::int32_t lootId) {
  if (LootDescriber) LootDescriber->ShowLootHintPopup(lootId, false, false);
}

}  // namespace orvik::features::realms
