// The autochess queue as the HUD's indicator reads it.
#pragma once

#include <optional>
#include <string>

namespace orvik::model {

// The token of a match that waits for the player, if any.
class INetworkingChessRequests {
 public:
  virtual ~INetworkingChessRequests() = default;
  virtual const std::optional<std::string>& ChessTokenId() const = 0;
};

}  // namespace orvik::model
