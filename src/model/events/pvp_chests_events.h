/*
 * Event types for chests, from the request to start unlocking through to the opened chest's loot.
 * They belong to the IPVPEvent group, shared with the battle events, and not to a group of their
 * own.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/events/event.h"
#include "model/events/event_groups.h"

namespace orvik::model {

class IIssuedLootCollection;
struct PendingChest;

// The events of the PVPChestsEvents family.
struct PVPChestsEvents {
  struct StartChestUnlocking : framework::Event<IPVPEvent, std::string> {};
  struct UnlockChest : framework::Event<IPVPEvent, std::string> {};
  struct CrackChest : framework::Event<IPVPEvent, std::string> {};
  // The loot collection is a raw pointer, which gives the handler no ownership and does not extend
  // the collection's life.
  struct ChestOpened : framework::Event<IPVPEvent, std::int32_t, bool, IIssuedLootCollection*> {};
  // Carries a whole list of chests; the entries are shared and read-only through these pointers.
  struct Restore : framework::Event<IPVPEvent, std::vector<std::shared_ptr<const PendingChest>>> {};
};

}  // namespace orvik::model
