/*
 * Sends a request to join a shared siege and turns the server's answer into one JoinResult for the
 * caller. An attempt first consults the sieges known to be over, then runs as a routine that waits
 * for the reply and passes it to OnSiegeJoined. That method hands a live siege to the matching
 * siege mediator before it reports success, and records a finished one so that the next attempt is
 * answered without a request.
 */
#include "features/chat/screen/chat_siege_helper.h"

#include "features/sieges/requests/siege_requests.h"
#include "features/sieges/screens/siege_ui_contracts.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "generic/text/string_extensions.h"
#include "model/battler/siege_data.h"
#include "model/stats/analytics.h"
#include "model/time/date_time_provider.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "net/session/online_controller.h"

namespace orvik::features::chat {

namespace {
constexpr std::int32_t kAnalyticsTrackers = 128;
}

// A siege without an entry counts as open. MarkOver stores the earliest time, which the current
// time exceeds, so a marked siege is over from then on.
bool ChatSiegeHelper::KnownOver(const std::string& siegeId, bool bossSiege) const {
  const auto& map = bossSiege ? BossSieges : LairSieges;
  auto found = map.find(siegeId);
  return found != map.end() && DateTimeProvider->OnlineSyncTime() > found->second;
}

void ChatSiegeHelper::TryJoinSiegeImpl(const std::string& siegeId, bool bossSiege, Result result) {
  _callback = std::move(result);
  if (KnownOver(siegeId, bossSiege)) {
    Report(JoinResult::SIEGE_FINISHED);
    return;
  }
  // Kept because a reply may come without siege data, and OnSiegeJoined then needs the id to mark
  // it.
  _requestedSiege = siegeId;
  if (bossSiege) {
    generic::Json props = generic::Json::MakeObject();
    props.Set("item_id", "join_boss_siege");
    model::analytics::TrackEvent("btn_click", props, kAnalyticsTrackers);
  }
  RoutineExecutor->StartRoutine(JoinRoutine(siegeId, bossSiege));
}

generic::Steps ChatSiegeHelper::JoinRoutine(std::string siegeId, bool bossSiege) {
  auto life = Life();
  // Shared with the callback that the request holds, so the code has a place to go even if this
  // routine has ended.
  auto status = std::make_shared<std::int32_t>(0);
  auto record = [status](std::int32_t code) { *status = code; };
  auto task = bossSiege ? SiegeRequests->JoinBoss(siegeId, record) : LairRequests->JoinBoss(siegeId, record);
  // The siege's own answers come in the reply with their status; a join the server refuses outright is
  // told, joins nothing and leaves the card as it was.
  if (NetworkingNotifier && task) net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (!life.IsAlive()) co_return;
  if (!task->Success() || !OnlineController->Connected()) {
    _requestedSiege.reset();
    Report(JoinResult::VALIDATION_ERROR);
    co_return;
  }
  std::shared_ptr<const model::SiegeFullData> siege = task->Result ? *task->Result : nullptr;
  // Data with a config id below 1 counts as no siege at all.
  if (siege && siege->ConfigId < 1) siege = nullptr;
  OnSiegeJoined(std::move(siege), *status, bossSiege);
}

void ChatSiegeHelper::OnSiegeJoined(std::shared_ptr<const model::SiegeFullData> siege, std::int32_t code,
                                    bool bossSiege) {
  const std::string id = siege ? siege->Id : _requestedSiege.value_or("");
  _requestedSiege.reset();
  // The siege is not marked here, so a later tap asks the server again.
  if (code == 403) {
    Report(JoinResult::USER_OVERFLOW);
    return;
  }
  if (code == 200 || code == 404 || code == 409 || code == 410) {
    // The siege's state decides, not the code: a 409 with 500 health left and an end still ahead
    // is a success, while a 200 with 0 health is a finished siege.
    if (siege && siege->CurrentHp >= 1 && siege->Time > DateTimeProvider->OnlineSyncTime()) {
      if (bossSiege) {
        BossSiegeUIMediator->SetRequestedSiege(siege);
      } else {
        LairSiegeUIMediator->SetRequestedSiege(siege);
      }
      Report(JoinResult::SUCCESS);
      return;
    }
    MarkOver(id, bossSiege);
    Report(JoinResult::SIEGE_FINISHED);
    return;
  }
  MarkOver(id, bossSiege);
  Report(JoinResult::SIEGE_OVERFLOW);
}

void ChatSiegeHelper::MarkOver(const std::string& siegeId, bool bossSiege) {
  // A blank id names no siege, so nothing is recorded for it.
  if (generic::IsBlank(siegeId)) return;
  (bossSiege ? BossSieges : LairSieges)[siegeId] = generic::DateTime::MinValue();
}

void ChatSiegeHelper::Report(JoinResult result) {
  // Taken out before it is called, so that an attempt is answered once.
  Result callback = std::exchange(_callback, nullptr);
  if (callback) callback(result);
}

}  // namespace orvik::features::chat
