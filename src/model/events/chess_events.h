#pragma once

#include <cstdint>
#include <string>

#include "framework/events/event.h"
#include "model/events/event_groups.h"

namespace orvik::model {

// The events of the ChessEvents family: entering and leaving the chess mode.
struct ChessEvents {
  struct StartChess : framework::Event<IChessEvent, std::string> {};
  struct ExitChess : framework::Event<IChessEvent, bool> {};
};

}  // namespace orvik::model
