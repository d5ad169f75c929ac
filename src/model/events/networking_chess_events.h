/*
 * Event types for the chess queue token, raised in the same INetworkingEvent group as the general
 * networking, session and request events.
 */
#pragma once

#include <cstdint>
#include <string>

#include "framework/events/event.h"
#include "model/events/event_groups.h"

namespace orvik::model {

// The events of the NetworkingChessEvents family.
struct NetworkingChessEvents {
  struct RestoreChessToken : framework::Event<INetworkingEvent, std::string> {};
  struct ChessQueueTokenNotFound : framework::Event<INetworkingEvent> {};
  // Has no payload, so a handler has to get the token itself from elsewhere.
  struct ChessQueueTokenReceived : framework::Event<INetworkingEvent> {};
};

}  // namespace orvik::model
