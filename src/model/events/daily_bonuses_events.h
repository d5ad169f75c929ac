#pragma once

#include <cstdint>

#include "framework/events/event.h"
#include "model/events/event_groups.h"

namespace orvik::model {

// The events of the DailyBonusesEvents family.
struct DailyBonusesEvents {
  struct DailyBonusStateChanged : framework::Event<IDailyBonusesEvent> {};
};

}  // namespace orvik::model
