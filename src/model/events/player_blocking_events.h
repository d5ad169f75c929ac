#pragma once

#include <cstdint>
#include <string>

#include "framework/events/event.h"
#include "model/events/event_groups.h"

namespace orvik::model {

// The events of the PlayerBlockingEvents family: a request to block or unblock a player, and the change.
struct PlayerBlockingEvents {
  struct PlayerBlockingChanged : framework::Event<IPlayerBlockingEvent, std::string, bool> {};
  struct ChangePlayerBlocking : framework::Event<IPlayerBlockingEvent, std::string, bool> {};
};

}  // namespace orvik::model
