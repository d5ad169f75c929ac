/*
 * Answers whether a party may be recalled and turns the outcome of a recall into calls on the
 * widget, if one is set. RecallIsLocked starts true, so CanRecall refuses every party until the
 * lock is lifted, as Setup can do.
 */
#include "features/realms/battles/battle_recall_parties_mediator.h"

#include "features/realms/battles/battle_party_widget.h"
#include "features/realms/castles/castles_panels.h"

namespace orvik::features::realms {

void BattleRecallPartiesMediator::Setup(const model::MissionId& missionId, std::int32_t realmId,
                                        bool recallIsLocked) {
  MissionId = missionId;
  RealmId = realmId;
  RecallIsLocked = recallIsLocked;
}

bool BattleRecallPartiesMediator::CanRecall(const std::string& partyId) const {
  return !RecallIsLocked && !_recalled.Contains(partyId);
}

void BattleRecallPartiesMediator::ToggleRecallSpinner(bool active) {
  if (Widget != nullptr) Widget->SetBlocker(active);
}

void BattleRecallPartiesMediator::OnSuccesfulRecall(const std::string& partyId) {
  // The id is queued before Hide, whose OnClose subscribers may ask CanRecall again.
  _recalled.Enqueue(partyId);
  if (Widget != nullptr) Widget->Hide();
}

void BattleRecallPartiesMediator::ShowErrorMessage(const std::string& message) {
  if (CastleMessageRoot* line = Widget != nullptr ? Widget->Message() : nullptr) line->Show(&message);
}

}  // namespace orvik::features::realms
