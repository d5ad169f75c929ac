/*
 * Types for loot announcements in the ILootEvent group, told apart by type, with whatever each one
 * carries given after the group.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "config/loot/loot_data.h"
#include "framework/events/event.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"

namespace orvik::model {

// The events of the LootEvents family.
struct LootEvents {
  struct PendingLootCollected : framework::Event<ILootEvent, std::vector<config::LootData>> {};
  struct PendingLootChanged : framework::Event<ILootEvent> {};
  // Says only that loot changed, so a handler must look up the amounts; CertainLootChanged carries
  // data about the change.
  struct SomeLootChanged : framework::Event<ILootEvent> {};
  struct CertainLootChanged : framework::Event<ILootEvent, LootChangeData> {};
};

}  // namespace orvik::model
