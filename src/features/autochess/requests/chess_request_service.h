// The autochess requests that need the request service's own state: the queue token it keeps, and
// the statistics it reads against the configured entries.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "model/networking/chess_requests.h"

namespace orvik::model {
class NetworkingException;
struct ChessQueueToken;
struct ChessStatsData;
}  // namespace orvik::model
namespace orvik::net {
template <class T>
class HashTask;
}

namespace orvik::features::autochess {

class IChessRequestService : public model::INetworkingChessRequests {
 public:
  // Asks whether the token still stands: a token found becomes the current one, a 404 clears it and
  // says so before the caller's `error` runs. Returned unsent.
  virtual std::shared_ptr<net::HashTask<model::ChessQueueToken>> CheckChessQueueToken(
      const std::string& token, std::function<void(const model::NetworkingException&)> error) = 0;
  // A player's statistics of one rating period, one value a configured statistic. Returned unsent.
  virtual std::shared_ptr<net::HashTask<model::ChessStatsData>> RequestStats(const std::string& userId,
                                                                             std::int32_t period) = 0;
};

}  // namespace orvik::features::autochess
