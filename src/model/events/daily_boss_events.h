#pragma once

#include <cstdint>
#include <vector>

#include "framework/events/event.h"
#include "model/events/event_groups.h"

namespace orvik::model {

// The events of the DailyBossEvents family; each names the boss by config id.
struct DailyBossEvents {
  struct DailyBossFightStarted : framework::Event<IDailyBossEvent, std::int32_t> {};
  struct DailyBossSkipped : framework::Event<IDailyBossEvent, std::int32_t, std::int32_t> {};
  struct DailyBossLost : framework::Event<IDailyBossEvent, std::int32_t, std::vector<std::int32_t>> {};
  struct DailyBossWon : framework::Event<IDailyBossEvent, std::int32_t> {};
};

}  // namespace orvik::model
