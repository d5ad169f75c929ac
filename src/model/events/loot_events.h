#pragma once

#include <cstdint>
#include <vector>

#include "framework/events/event.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"

namespace orvik::model {

class ILootData;

// The events of the LootEvents family.
struct LootEvents {
  struct PendingLootCollected : framework::Event<ILootEvent, std::vector<ILootData*>> {};
  struct PendingLootChanged : framework::Event<ILootEvent> {};
  struct SomeLootChanged : framework::Event<ILootEvent> {};
  struct CertainLootChanged : framework::Event<ILootEvent, LootChangeData> {};
};

}  // namespace orvik::model
