/*
 * Works out whether the player may claim the clan's lead, hands the result to the view and sends
 * the claim when the popup asks for it. Initialize computes the standing once and subscribes to
 * the popup; a click starts ReqRoutine, which waits for the server frame by frame. Remove undoes
 * both, so the routine's handle and the subscription last no longer than the screen.
 */
#include "features/clans/manage/manage_clan_ui_mediator.h"

#include <utility>

#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "localization/localization.h"
#include "model/clans/clan_interfaces.h"
#include "model/networking/networking_exception.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/time/date_time_provider.h"
#include "net/requests/clan_refusal.h"
#include "net/requests/refusal.h"
#include "net/requests/request_builder.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"
#include "ui/popups/info_popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::features::clans {

void ManageClanUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  const generic::DateTime now = DateTimeProvider->OnlineSyncTime();
  const model::Player& me = UserProfile->CurrentPlayer();
  // The days and level are strict bounds: exactly 30 days or level 1500 is not enough, level 1501
  // is. The rank must be equal, so any rank other than Admin fails.
  const bool canRequest = (now - me.ClanMemberSince).TotalDays() > MembershipDays &&
                          ProgressProfile->MaxReachedLevel() > MinLevel &&
                          me.Rank == CanRequestLeadershipRanks;
  // Keeps its default when there is no clan data. Otherwise it is the time left: a lead that
  // changed 10 days ago leaves 43206 minutes less 10 days, that is 20 days and 6 minutes. Past the
  // term it turns negative, which the view reads as free.
  generic::TimeSpan blockTill;
  if (const std::shared_ptr<const model::IClan>& clan = Data())
    blockTill = clan->LastOwnershipChange() + generic::TimeSpan::FromMinutes(BlockMinutes) - now;
  View->SetData(canRequest, blockTill);
  View->SetTerms({.memberDays = (now - me.ClanMemberSince).TotalDays(),
                  .neededDays = MembershipDays,
                  .maxLevel = ProgressProfile->MaxReachedLevel(),
                  .neededLevel = MinLevel,
                  .rank = me.Rank,
                  .neededRank = CanRequestLeadershipRanks,
                  .blockTill = blockTill});
  if (ClanRequestLeadershipPopup* popup = View->ReqPopup())
    popup->RequestLeadership.Please(true, this, &ManageClanUIMediator::OnRequestLeadership);
}

// The routine is stopped even if the view is already gone. The listener comes off before
// RemoveView, while View still leads to the popup.
void ManageClanUIMediator::Remove() {
  if (_reqRoutine) {
    RoutineExecutor->StopRoutine(_reqRoutine);
    _reqRoutine.reset();
  }
  if (!View.Get()) return;
  if (ClanRequestLeadershipPopup* popup = View->ReqPopup())
    popup->RequestLeadership.Please(false, this, &ManageClanUIMediator::OnRequestLeadership);
  RemoveView();
}

void ManageClanUIMediator::OnRequestLeadership() {
  // A new claim replaces the routine of the last one, so just the newest goes on to hide the popup
  // and show the message.
  if (_reqRoutine) RoutineExecutor->StopRoutine(_reqRoutine);
  _reqRoutine = RoutineExecutor->StartRoutine(ReqRoutine());
}

generic::Steps ManageClanUIMediator::ReqRoutine() {
  auto task = std::make_shared<net::RequestTask>(
      net::HttpMethod::POST,
      net::RequestPath("/clans/{}/request_ownership", {UserProfile->ClanId().value_or("")}));
  // A clan that no longer counts him among its members answers 404: the news of a kick, which the
  // clan's profile confirms. The claim's own refusal (403, its terms unmet) and the server's trouble
  // change nothing and are told; a lost connection stops the requests.
  task->AddErrorHandler(
      net::RequestTask::ErrorHandler::Closure(this, [this](const model::NetworkingException& error) {
        // Without a notifier there is no way to tell the player of a refusal, so any error ends in
        // Abort.
        if (!NetworkingNotifier) {
          RequestController->Abort(error, true);
          return;
        }
        if (error.StatusCode == 404) {
          net::TellClanRefusal(*NetworkingNotifier, error);
          return;
        }
        net::TellOrStop(error, *RequestController, *NetworkingNotifier);
      }));
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  // The screen may have closed during the frames spent waiting, so the view is tested again. The
  // popup hides after a failure too; the message below needs success.
  if (View.Get()) {
    if (ClanRequestLeadershipPopup* popup = View->ReqPopup()) popup->Hide();
  }
  if (task->Success()) {
    auto args = std::make_shared<ui::InfoPopupArgs>();
    args->HideTitle = true;
    args->Info = localization::Localization::Shared().Get(ReqSentSuccessfullyKey);
    PopupManager->ShowPopup<ui::InfoPopup>(args);
  }
  // Clears the handle of a finished routine, so that a later click or Remove has nothing to stop.
  _reqRoutine.reset();
}

}  // namespace orvik::features::clans
