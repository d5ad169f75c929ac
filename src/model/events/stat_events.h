#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/events/event.h"
#include "model/events/event_groups.h"

namespace orvik::config {
struct BankEntry;
}  // namespace orvik::config

namespace orvik::model {

// The events of the StatEvents family, raised for the game's analytics.
struct StatEvents {
  // A bank lot, or its information, was opened.
  struct ViewBankLotClick : framework::Event<IStatEvent, std::shared_ptr<const config::BankEntry>> {};
  // A custom level was completed: the cave's config id.
  struct CaveCompleted : framework::Event<IStatEvent, std::int32_t> {};
  // A time warp raised the maximum level: the new and the previous one.
  struct TimeWarpNewMaxLevelReached : framework::Event<IStatEvent, std::int32_t, std::int32_t> {};
  // A league attack carried a battle; whether it was a training one.
  struct LeagueAttacked : framework::Event<IStatEvent, bool> {};
  // The rate-the-game prompt: the event name, the location and the variant.
  struct RateGame : framework::Event<IStatEvent, std::string, std::string, std::int32_t> {};
};

}  // namespace orvik::model
