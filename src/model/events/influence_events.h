#pragma once

#include <cstdint>

#include "framework/events/event.h"
#include "model/events/event_groups.h"

namespace orvik::model {

// The events of the InfluenceEvents family.
struct InfluenceEvents {
  struct TimersUpdated : framework::Event<IPVPEvent> {};
};

}  // namespace orvik::model
