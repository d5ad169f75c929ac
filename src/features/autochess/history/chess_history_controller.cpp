/*
 * Loads match records through a request routine and merges them into one list per player, from
 * which callers read. A failed request leaves that list as it was.
 */
#include "features/autochess/history/chess_history_controller.h"

#include "features/autochess/requests/chess_requests.h"
#include "generic/routines/wait.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"

namespace orvik::features::autochess {

// Creates the player's list on first use. Nothing removes entries, so the reference stays valid as
// long as the controller lives.
model::ChessHistoryDataList& ChessHistoryController::GetHistory(const std::string& userId) {
  std::unique_ptr<model::ChessHistoryDataList>& history = _datas[userId];
  if (!history) history = std::make_unique<model::ChessHistoryDataList>(userId);
  return *history;
}

generic::Steps ChessHistoryController::RequestHistory(std::string userId, bool forward,
                                                      std::optional<std::string> referenceId,
                                                      Callback callback) {
  generic::Ref<ChessHistoryController> self(this);
  std::int32_t size = PageSize;
  // A reference counts only if records are already held; otherwise it is dropped and a first page
  // of 25 is asked for.
  if (referenceId && !referenceId->empty() && !GetHistory(userId).Empty()) {
    size = forward ? PageSize : OlderPageSize;
  } else {
    referenceId.reset();
  }
  auto task = NetworkingChessRequests::RequestHistory(userId, size, referenceId);
  net::Send(task, *RequestController);
  while (!task->IsDone) co_yield generic::NextFrame();
  // The controller may have gone while the request ran, so no member is touched before this check.
  if (!self) co_return;
  model::ChessHistoryDataList& history = GetHistory(userId);
  if (task->Success() && task->Result) {
    std::vector<model::ChessHistoryData> records;
    for (const auto& [start, record] : *task->Result) records.push_back(record);
    history.Merge(records);
  }
  if (callback) callback(history);
}

}  // namespace orvik::features::autochess
