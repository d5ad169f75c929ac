// The game server's REST side of the autochess mode: queue tokens (ask, check, start, cancel), a
// room seen from outside, the match history and a match's players, a player's statistics, the rating
// table and saving a deck; and the player's current queue token, which the HUD's indicator shows
// while the player waits.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/autochess/requests/chess_request_service.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_groups.h"
#include "model/networking/chess_history_records.h"
#include "model/networking/chess_queue_records.h"
#include "model/ratings/rating_records.h"
#include "net/requests/request_task.h"

namespace orvik::config {
class IChessConfig;
}

namespace orvik::features::autochess {

class NetworkingChessRequests final : public IChessRequestService,
                                      public framework::IDependent,
                                      public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(config::IChessConfig, ChessConfig);

  void OnInjected() override;
  void OnDispose() override;

  const std::optional<std::string>& ChessTokenId() const override { return _chessTokenId; }
  void ClearToken(bool notify) override;
  std::shared_ptr<net::HashTask<model::ChessQueueToken>> CheckChessQueueToken(
      const std::string& token, std::function<void(const model::NetworkingException&)> error) override;
  void RestoreChessToken(const std::string& token);
  std::shared_ptr<net::HashTask<model::ChessStatsData>> RequestStats(const std::string& userId,
                                                                     std::int32_t period) override;

  // Each task is returned unsent.
  static std::shared_ptr<net::HashTask<model::ChessQueueToken>> RequestChessQueueToken(
      bool createPrivate, const std::optional<std::string>& privateRoomKey, bool startAsCommentator);
  static std::shared_ptr<net::HashTask<model::ChessQueueToken>> BeginChessQueuePlay(const std::string& id);
  static std::shared_ptr<net::RequestTask> CancelChessQueueToken(const std::string& token);
  // Up to `count` finished matches of the player, older than the record `referenceId` when one is
  // given. A failure leaves the task without a result and stops nothing else.
  static std::shared_ptr<net::HashTask<model::ChessHistoryDataList>> RequestHistory(
      const std::string& userId, std::int32_t count, const std::optional<std::string>& referenceId);
  // The players of the match the player's record `roomUserId` belongs to; fails quietly as well.
  static std::shared_ptr<net::HashTask<model::ChessHistoryUserDataList>> RequestUsers(
      const std::string& userId, const std::string& roomUserId);
  static std::shared_ptr<net::HashTask<model::ChessRoomSnapshot>> RequestChessRoom(const std::string& id);
  static std::shared_ptr<net::HashTask<model::RatingData>> GetChessRating(std::int32_t period);
  static std::shared_ptr<net::RequestTask> SaveDeck(const std::vector<std::int32_t>& deck, std::int32_t index,
                                                    bool create);

 private:
  std::optional<std::string> _chessTokenId;
};

}  // namespace orvik::features::autochess
