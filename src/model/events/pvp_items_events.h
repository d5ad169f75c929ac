#pragma once

#include <cstdint>
#include <map>

#include "framework/events/event.h"
#include "model/events/event_groups.h"

namespace orvik::model {

// The events of the PVPItemsEvents family.
struct PVPItemsEvents {
  struct RestoreItems : framework::Event<IPVPItemsEvent, std::map<std::int32_t, std::int32_t>> {};
  struct DoItemUpgrade : framework::Event<IPVPItemsEvent, std::int32_t> {};
};

}  // namespace orvik::model
