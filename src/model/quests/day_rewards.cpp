/*
 * Reads the login calendar from server JSON. DayRewardServerData::Parse hands a reply's list to
 * DayRewardData::ParseList, which reads each element with DayRewardData::Parse. A day that cannot
 * be read is dropped without failing the rest, so the result may have gaps and a day number is no
 * index into it.
 */
#include "model/quests/day_rewards.h"

#include <algorithm>

#include "config/loot/loot_json.h"
#include "model/json/dict_reads.h"

namespace orvik::model {

using generic::Json;

std::optional<DayRewardData> DayRewardData::Parse(const Json& dict) {
  if (!dict.IsObject()) return std::nullopt;
  DayRewardData day;
  // Both defaults are values the check below rejects, so a missing number drops the day, while a
  // reward id of 0 passes.
  day.Day = dict::GetInt(dict, "day", 0);
  day.ConfigID = dict::GetInt(dict, "reward_id", -1);
  if (day.Day <= 0 || day.ConfigID < 0 || !dict.Contains("is_consumed")) return std::nullopt;
  // Anything but a clear "false" counts as claimed, so a doubtful day is never offered twice.
  day.Consumed = dict::GetBool(dict, "is_consumed", true);
  const Json* items = dict::GetList(dict, "items");
  if (items == nullptr) return std::nullopt;
  // Items that fail to parse leave the day in place with an empty reward.
  day.Reward = config::loot_json::ParseList(*items, false).value_or(std::vector<config::LootData>{});
  return day;
}

std::optional<std::vector<DayRewardData>> DayRewardData::ParseList(const Json& list) {
  if (!list.IsArray()) return std::nullopt;
  std::vector<DayRewardData> days;
  for (const Json& item : list.AsArray()) {
    if (std::optional<DayRewardData> day = Parse(item)) days.push_back(std::move(*day));
  }
  std::ranges::stable_sort(days,
                           [](const DayRewardData& a, const DayRewardData& b) { return a.Day < b.Day; });
  return days;
}

DayRewardServerData DayRewardServerData::Parse(const Json& reply) {
  DayRewardServerData data;
  if (const Json* day = dict::GetObject(reply, "day_reward")) {
    data.LastConsumeTime = dict::GetUniversalTime(*day, "updated_at");
  }
  if (const Json* list = reply.Find("list_rewards")) data.Rewards = DayRewardData::ParseList(*list);
  return data;
}

}  // namespace orvik::model
