// The autochess queue as the HUD's indicator and the lobby read it.
#pragma once

#include <optional>
#include <string>

namespace orvik::model {

// The token of a match that waits for the player, if any.
class INetworkingChessRequests {
 public:
  virtual ~INetworkingChessRequests() = default;
  virtual const std::optional<std::string>& ChessTokenId() const = 0;
  // Forgets the token; `notify` raises that it was not found.
  virtual void ClearToken(bool notify) = 0;
};

}  // namespace orvik::model
