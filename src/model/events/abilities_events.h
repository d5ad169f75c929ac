#pragma once

#include <cstdint>

#include "framework/events/event.h"
#include "model/events/event_groups.h"

namespace orvik::config {
enum class AbilityType : std::int32_t;
}  // namespace orvik::config

namespace orvik::model {

// The events of the AbilitiesEvents family.
struct AbilitiesEvents {
  struct AbilityActivated : framework::Event<IAbilityEvent, config::AbilityType> {};
  struct AbilityUpdated : framework::Event<IAbilityEvent, config::AbilityType> {};
  struct TryToAscendTheWorld : framework::Event<IAbilityEvent> {};
  struct AutoClickAbilityProcess : framework::Event<IAbilityEvent> {};
  struct Activate : framework::Event<IAbilityEvent, config::AbilityType> {};
  struct Lock : framework::Event<IAbilityEvent> {};
  // What a lock held comes back: each ability its hero allows is unlocked again (a time warp the
  // server turned down).
  struct Unlock : framework::Event<IAbilityEvent> {};
};

}  // namespace orvik::model
