/*
 * Runs the recall of one party and the listing of one side's parties as routines that send a
 * request and wait frame by frame for its answer. ShowParties stores which entity, realm and side
 * are meant and starts the listing; its answer is turned into rows and goes through Setup to the
 * panel. The panel's recall event enters OnRecallParty, and a finished recall takes the row out
 * again through Remove. Both paths read the same stored MissionId and RealmId, so ShowParties has
 * to come before a recall from the list.
 */
#include "features/realms/parties/entity_parties_mediator.h"

#include <utility>

#include "features/battler/decks/battler_deck_helper.h"
#include "features/realms/parties/entity_parties_root.h"
#include "features/realms/requests/realm_requests.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "localization/localization_interface.h"
#include "model/battler/battler_ui_former.h"
#include "model/loot/issued_loot.h"
#include "model/loot/loot_controller_interface.h"
#include "model/loot/loot_describer.h"
#include "model/players/user_profile.h"
#include "model/realm/realm_entities.h"
#include "model/realm/realm_entities_controller.h"
#include "model/time/date_time_provider.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "ui/popups/info_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::realms {

// ----- the recall -----

void RecallPartiesMediator::OnRecallParty(std::string partyId) {
  // Setup in the panel gives a row without a party id an empty string, so an empty id names no
  // party and no request is made for it.
  if (partyId.empty()) return;
  RoutineExecutor->StartRoutine(RecallRoutine(std::move(partyId)));
}

generic::Steps RecallPartiesMediator::RecallRoutine(std::string partyId) {
  // The spinner is switched on first and its switching off is registered before the request
  // exists, so the end of the routine clears it whatever the answer was.
  ToggleRecallSpinner(true);
  co_yield generic::Finally::Action([this] { ToggleRecallSpinner(false); });
  auto task = RealmRequests->RecallParty(MissionId, RealmId, partyId);
  // The callback captures the loot controller itself and not this mediator, so issuing what the
  // party brings home does not go through the mediator's members.
  model::ILootController* loot = LootController;
  task->Process = [loot](const std::vector<config::LootData>& items) {
    if (!items.empty()) loot->Issue(items, model::LootIssueSource::RealmReturn);
    return true;
  };
  // The failure handler and the status check at the end both see a 404: the player gets the error
  // message, and the row is removed as well. With 403 or 409 there is only the message and the row
  // stays.
  task->AddCustomErrorHandler(net::RequestTask::TaskHandler(this, &RecallPartiesMediator::OnRecallFailed));
  net::Send(task, *RequestController, net::RequestSpinner::Show);
  while (!task->IsDone) co_yield generic::NextFrame();
  co_yield generic::NextFrame();
  // A 404 means the party is gone all the same.
  if (task->Status == 200 || task->Status == 404) OnSuccesfulRecall(partyId);
}

// Picks the message by status and by kind of entity. For example, 409 at a lair gives
// ROYAL_HUNT_LAIR_INFO_PARTY_RECALL_TOWER, while 404 at a main castle or an outpost gives
// CASTLE_PARTY_RECALL_ERROR; an entity that is neither castle nor lair takes the clan mine texts.
// A task without an exception has nothing to tell.
void RecallPartiesMediator::OnRecallFailed(net::RequestTask& task) {
  if (!task.Exception) return;
  const std::int32_t status = task.Exception->StatusCode;
  const bool castle = MissionId.IsMainDarkCastle() || MissionId.IsAvanpost();
  const bool lair = MissionId.IsLair();
  if (status == 403 || status == 409) {
    ShowErrorMessage(Localization->Get(castle ? "CASTLE_PARTY_RECALL_TOWER"
                                       : lair ? "ROYAL_HUNT_LAIR_INFO_PARTY_RECALL_TOWER"
                                              : "CLAN_MINE_PARTY_RECALL_TOWER"));
  } else if (status == 404) {
    ShowErrorMessage(Localization->Get(castle ? "CASTLE_PARTY_RECALL_ERROR"
                                       : lair ? "ROYAL_HUNT_LAIR_INFO_PARTY_RECALL_ERROR"
                                              : "CLAN_MINE_PARTY_RECALL_ERROR"));
  } else if (NetworkingNotifier && net::GoesOnFrom(*task.Exception)) {
    // Told, and the party stays in its row, as the server keeps it.
    net::TellRefusal(*NetworkingNotifier, *task.Exception);
  } else if (!net::StoppedWithTheOthers(*task.Exception)) {
    // Reached when the refusal cannot simply be told and the request was not stopped along with
    // others; only then is the failure handed on as an abort.
    RequestController->Abort(*task.Exception, true);
  }
}

// ----- the list -----

EntityPartiesMediator::~EntityPartiesMediator() {
  // The listing routine works on this object's members, so it must not go on after the object is
  // gone.
  if (_listing && RoutineExecutor) RoutineExecutor->StopRoutine(_listing);
}

// Unsubscribing works on the stored View and ignores the argument, so a second unsubscribe finds
// no view and does nothing to it. The handlers come off before View is cleared, and a listing
// still waiting is stopped because its rows would have no panel to go to.
void EntityPartiesMediator::Please(EntityPartiesUIRoot* view, bool subscribe) {
  if (subscribe) View = view;
  if (View) {
    if (subscribe)
      View->CardTitle = [this](const model::BattlerHeroUIInfo& info) {
        return BattlerUIFormer->GetCardTitle(&info);
      };
    else
      View->CardTitle = nullptr;
    View->OnClose.Please(subscribe, this, &EntityPartiesMediator::OnViewClose);
    View->ShowRune.Please(subscribe, this, &EntityPartiesMediator::OnShowRune);
    View->RecallParty.Please(subscribe, this, &EntityPartiesMediator::OnRecallParty);
  }
  if (!subscribe) {
    View = nullptr;
    if (_listing && RoutineExecutor) RoutineExecutor->StopRoutine(_listing);
    _listing = nullptr;
  }
}

void EntityPartiesMediator::OnViewClose() {
  if (View) OnClose.Dispatch();
}

void EntityPartiesMediator::OnShowRune(std::int32_t lootId) {
  LootDescriber->ShowLootHintPopup(lootId, false, false);
}

void EntityPartiesMediator::ShowParties(const model::MissionId& missionId, std::int32_t realmId,
                                        bool isAttackers) {
  MissionId = missionId;
  RealmId = realmId;
  IsAttackers = isAttackers;
  // ListRoutine reads IsAttackers again after its answer has come. An older listing left running
  // would therefore sort its own answer by the new side.
  if (_listing) RoutineExecutor->StopRoutine(_listing);
  _listing = RoutineExecutor->StartRoutine(ListRoutine());
}

bool EntityPartiesMediator::Allies(bool isAttackers) const {
  const std::optional<std::string> clan = UserProfile->ClanId();
  if (!clan) return isAttackers;
  auto entity = RealmEntitiesController->Search(MissionId);
  const std::optional<std::string> owner = entity ? entity->OwnerId : std::nullopt;
  if (!owner || owner->empty()) return false;
  // With the player's clan as owner, the defenders are allies: for isAttackers false this gives
  // true, for isAttackers true it gives false. With another clan as owner it is the other way
  // round.
  return *owner == *clan ? !isAttackers : isAttackers;
}

generic::Steps EntityPartiesMediator::ListRoutine() {
  auto task = RealmRequests->RequestParties(MissionId, RealmId);
  // A refused list is told and shows nothing: the panel stays as it was.
  if (NetworkingNotifier) net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  net::Send(task, *RequestController, net::RequestSpinner::Show);
  while (!task->IsDone) co_yield generic::NextFrame();
  // The view is tested again here because it may have been taken away during the wait.
  if (!task->Success() || !task->Result || !View) co_return;
  // Sent only once there is a list to show, and before the rows are set, so a failed request never
  // announces the panel.
  OnShow.Dispatch();
  const auto& side = IsAttackers ? task->Result->Attackers : task->Result->Defenders;
  std::vector<battler::EntityPartyData> rows;
  rows.reserve(side.size());
  for (const model::RealmPartyData& party : side)
    rows.push_back(battler::BattlerDeckHelper::PrepareParty(party, *PartySelector, *BattlerUIFormer, true));
  Setup(std::move(rows), Allies(IsAttackers), UserProfile->Id());
}

void EntityPartiesMediator::Setup(std::vector<battler::EntityPartyData> rows, bool allies,
                                  const std::string& userId) {
  if (!View) return;
  // The closure given to the panel holds the clock and not this mediator, because the rows go on
  // asking it for the time after this call.
  model::IDateTimeProvider* clock = DateTimeProvider;
  View->Setup(std::move(rows), [clock] { return clock->OnlineSyncTime(); }, allies, userId);
}

void EntityPartiesMediator::ToggleRecallSpinner(bool active) {
  Spinner->Toggle(active, this, 1.0F, false, 0, false, false);
}

void EntityPartiesMediator::OnSuccesfulRecall(const std::string& partyId) {
  // The view may have been unsubscribed while the recall was under way; the recall itself is
  // complete without it.
  if (View) View->Remove(partyId);
}

void EntityPartiesMediator::ShowErrorMessage(const std::string& message) {
  PopupManager->ShowPopup<ui::InfoPopup>(
      std::make_shared<ui::InfoPopupArgs>(message, std::function<void()>{}));
}

}  // namespace orvik::features::realms
