/*
 * Event types of the IScienceEvent group, for changes to the science tree, its upgrades, seed,
 * souls modifier and timers.
 */
#pragma once

#include <cstdint>

#include "framework/events/event.h"
#include "model/events/event_groups.h"

namespace orvik::model {

// The events of the ScienceEvents family.
struct ScienceEvents {
  struct TreeUpdated : framework::Event<IScienceEvent, std::int32_t> {};
  struct ScienceUpgraded : framework::Event<IScienceEvent, std::int32_t, std::int64_t> {};
  struct SeedUpdated : framework::Event<IScienceEvent> {};
  struct SoulsModifierUpdated : framework::Event<IScienceEvent> {};
  // Shares its name with InfluenceEvents::TimersUpdated but is a separate type in another group,
  // so the enclosing struct matters when naming it.
  struct TimersUpdated : framework::Event<IScienceEvent> {};
};

}  // namespace orvik::model
