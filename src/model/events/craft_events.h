#pragma once

#include <cstdint>

#include "framework/events/event.h"
#include "model/events/event_groups.h"

namespace orvik::model {

// The events of the CraftEvents family.
struct CraftEvents {
  struct RecipesLoaded : framework::Event<ICraftEvent> {};
};

}  // namespace orvik::model
