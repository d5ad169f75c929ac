// The client of one autochess match as the mode switch and the back key reach it.
#pragma once

#include <string>

#include "backend_sdk/core/guid.h"

namespace orvik::model {
struct ChessConnectData;
}

namespace orvik::features::autochess {

class IChessBattleController {
 public:
  virtual ~IChessBattleController() = default;
  // Starts a match: the lobby's connect data, the player's id and the match server's address.
  virtual void Connect(const model::ChessConnectData& data, const ostrel::Guid& playerId,
                       const std::string& url) = 0;
  // The back key while a match is on screen; false when the match does not take it.
  virtual bool ExitView() = 0;
  // A snapshot holding the player has come and the match is not being left.
  virtual bool Connected() const = 0;
  // Leaves the match; `showChessPanel` opens the lobby again.
  virtual void Exit(bool showChessPanel) = 0;
};

}  // namespace orvik::features::autochess
