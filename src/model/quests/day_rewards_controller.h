// The daily login calendar: which day is current, whether today's reward can be claimed, and the
// requests that reload the calendar and claim a reward.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/quests/day_rewards.h"

namespace orvik::net {
class RequestTask;
}

namespace orvik::model {

class IDayRewardsController {
 public:
  virtual ~IDayRewardsController() = default;
  virtual std::int32_t CurrentDay() const = 0;
  // The calendar in the server's order, by day ascending.
  virtual const std::vector<DayRewardData>& Bonuses() const = 0;
  // Sends the reload; the caller may wait for the task.
  virtual std::shared_ptr<net::RequestTask> RequestRewards() = 0;
  // Marks the day claimed at once and sends the claim; the caller may wait for the task.
  virtual std::shared_ptr<net::RequestTask> ConsumeReward(std::int32_t day) = 0;
  virtual bool CanConsumeDayReward() const = 0;
};

}  // namespace orvik::model
