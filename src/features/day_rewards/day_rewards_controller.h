// Keeps the daily login calendar the server sends, tells whether today's reward can be claimed and
// which day is current, reloads the calendar and claims a reward.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/time/date_time.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"
#include "model/quests/day_rewards_controller.h"

namespace orvik::framework {
class ICommandRunner;
}

namespace orvik::model {
class IDateTimeProvider;
class ILootController;
class IRealmsController;
struct ServerLootResult;
}  // namespace orvik::model

namespace orvik::net {
class IRequestController;
}

namespace orvik::features::day_rewards {

class DayRewardsController final : public model::IDayRewardsController,
                                   public framework::IDependent,
                                   public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IDailyBonusesEvent>, Notifier);
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::ILootController, LootController);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(framework::ICommandRunner, CommandRunner);

  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }

  std::int32_t CurrentDay() const override;
  const std::vector<model::DayRewardData>& Bonuses() const override { return _bonuses; }
  std::shared_ptr<net::RequestTask> RequestRewards() override;
  std::shared_ptr<net::RequestTask> ConsumeReward(std::int32_t day) override;
  bool CanConsumeDayReward() const override;

  generic::DateTime LastConsumeTime() const { return _lastConsumeTime; }
  void Refresh(const model::DayRewardServerData& data);
  // Issues what the claim's answer grants and shows it; false for no answer.
  bool IssueLoot(const model::ServerLootResult* data);

 private:
  void Please(bool subscribe);
  void OnGameStopped(model::StopArgs args);
  void OnSessionData(model::DayRewardServerData data) { Refresh(data); }
  // A refused claim: the day and the day's lock go back to what they were, and the server's calendar
  // is asked for.
  void TakeBackClaim(std::int32_t day, bool claimed, generic::DateTime lastConsumeTime);

  std::vector<model::DayRewardData> _bonuses;
  generic::DateTime _lastConsumeTime = generic::DateTime::MinValue();
};

}  // namespace orvik::features::day_rewards
