#pragma once

#include <cstdint>

#include "framework/events/event.h"
#include "model/events/event_groups.h"

namespace orvik::model {

// The events of the WorldMapEvents family.
struct WorldMapEvents {
  struct EventStateChanged : framework::Event<IWorldMapEvent, std::int32_t> {};
};

}  // namespace orvik::model
