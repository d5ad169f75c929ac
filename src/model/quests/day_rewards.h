#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "config/loot/loot_data.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"

namespace orvik::model {

// One day of the daily login calendar.
struct DayRewardData {
  std::int32_t Day = 0;
  std::int32_t ConfigID = 0;
  bool Consumed = false;
  std::vector<config::LootData> Reward;

  // None for a day that is not above 0, a negative reward id, or a day without "is_consumed" or "items".
  static std::optional<DayRewardData> Parse(const generic::Json& dict);
  // The days that read, by day ascending; none for a value that is not a list.
  static std::optional<std::vector<DayRewardData>> ParseList(const generic::Json& list);
};

// The calendar as the server sends it.
struct DayRewardServerData {
  generic::DateTime LastConsumeTime;
  std::optional<std::vector<DayRewardData>> Rewards;

  // Reads "day_reward"."updated_at" and "list_rewards" of a reply.
  static DayRewardServerData Parse(const generic::Json& reply);
};

}  // namespace orvik::model
