// The autochess match histories of players, fetched page by page and cached per player for as long
// as the game runs.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/networking/chess_history_records.h"

namespace orvik::net {
class IRequestController;
}

namespace orvik::features::autochess {

class IChessHistoryController {
 public:
  using Callback = std::function<void(const model::ChessHistoryDataList&)>;
  virtual ~IChessHistoryController() = default;
  // The player's cached history, empty until a page came.
  virtual model::ChessHistoryDataList& GetHistory(const std::string& userId) = 0;
  // Fetches one page into the cache, then calls back with the cached history, fetched or not.
  virtual generic::Steps RequestHistory(std::string userId, bool forward,
                                        std::optional<std::string> referenceId, Callback callback) = 0;
};

class ChessHistoryController final : public IChessHistoryController,
                                     public framework::IDependent,
                                     public generic::Tracked {
 public:
  // A first page, and a page newer than the records held.
  static constexpr std::int32_t PageSize = 25;
  // A page older than the records held.
  static constexpr std::int32_t OlderPageSize = 10;

  DEPENDENCY(net::IRequestController, RequestController);

  model::ChessHistoryDataList& GetHistory(const std::string& userId) override;
  generic::Steps RequestHistory(std::string userId, bool forward, std::optional<std::string> referenceId,
                                Callback callback) override;

 private:
  std::map<std::string, std::unique_ptr<model::ChessHistoryDataList>> _datas;
};

}  // namespace orvik::features::autochess
