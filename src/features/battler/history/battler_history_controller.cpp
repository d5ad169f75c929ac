/*
 * Keeps one battle history per player id and fills it with pages requested from the server,
 * waiting frame by frame for each answer before it is merged.
 */
#include "features/battler/history/battler_history_controller.h"

#include "features/battler/requests/battler_requests.h"
#include "model/time/date_time_provider.h"
#include "net/requests/request_controller.h"

namespace orvik::features::battler {

std::shared_ptr<model::IBattlerLogHistory> BattlerHistoryController::GetHistory(const std::string& userId) {
  // Looking up an unknown id inserts an empty slot, and the reference lets the next line fill that
  // slot in the map itself.
  std::shared_ptr<model::IBattlerLogHistory>& history = _datas[userId];
  if (!history) history = std::make_shared<model::BattlerLogHistory>(userId);
  return history;
}

generic::Steps BattlerHistoryController::RequestBattles(std::string userId, bool forward,
                                                        std::string referenceId, HistoryCallback callback) {
  std::shared_ptr<model::IBattlerLogHistory> history = GetHistory(userId);
  // The request sends the page size negated: newer entries are asked for with a positive count.
  std::int32_t count = -PageSize;
  if (!forward) count = !referenceId.empty() && history->Count() > 0 ? RefreshSize : PageSize;
  auto task = Requests->RequestHistory(userId, count, referenceId);
  task->AddErrorHandler(net::RequestTask::ErrorHandler::Closure([](const model::NetworkingException&) {}));
  net::Send(task, *RequestController, net::RequestSpinner::None);
  while (!task->IsDone) co_yield generic::NextFrame();
  // A successful request may still carry no result or a null one, so all three are tested before
  // dereferencing. Otherwise the history reaches the callback without a merge.
  if (task->Success() && task->Result && *task->Result)
    history->Merge(**task->Result, DateTimeProvider->OnlineSyncTime());
  if (callback) callback(history);
}

}  // namespace orvik::features::battler
