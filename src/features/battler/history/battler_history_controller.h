// The league histories of the players the history panel shows, one a player for the controller's
// life, grown page by page from the server.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/battler/battle_logs.h"

namespace orvik::model {
class IDateTimeProvider;
}
namespace orvik::net {
class IRequestController;
}

namespace orvik::features::battler {

class INetworkingBattlerRequests;

class IBattlerHistoryController {
 public:
  using HistoryCallback = std::function<void(const std::shared_ptr<model::IBattlerLogHistory>&)>;
  virtual ~IBattlerHistoryController() = default;
  // The player's history; an empty one is made and kept the first time.
  virtual std::shared_ptr<model::IBattlerLogHistory> GetHistory(const std::string& userId) = 0;
  // Loads one page and merges it: 25 newer entries than the reference when `forward`, else the 25
  // newest, or 10 older than the reference once the history holds some. The callback hears the
  // history after every answer, failures included.
  virtual generic::Steps RequestBattles(std::string userId, bool forward, std::string referenceId,
                                        HistoryCallback callback) = 0;
};

class BattlerHistoryController final : public IBattlerHistoryController,
                                       public framework::IDependent,
                                       public generic::Tracked {
 public:
  static constexpr std::int32_t PageSize = 25;
  static constexpr std::int32_t RefreshSize = 10;

  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(INetworkingBattlerRequests, Requests);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);

  std::shared_ptr<model::IBattlerLogHistory> GetHistory(const std::string& userId) override;
  generic::Steps RequestBattles(std::string userId, bool forward, std::string referenceId,
                                HistoryCallback callback) override;

 private:
  std::map<std::string, std::shared_ptr<model::IBattlerLogHistory>> _datas;
};

}  // namespace orvik::features::battler
