// The achievements as the client keeps them: the server's statistics, the four the client measures
// itself and reports when they beat the server's, the statistics the player has seen, and the
// server's reward modifiers written into the clicker's stats.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "features/achievements/achievement_progress.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/achievements/achievements_controller.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"
#include "model/session/session_records.h"

namespace orvik::config {
class IAchievementsConfig;
enum class AchievementType : std::int32_t;
}  // namespace orvik::config

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::model {
class IClickerStats;
class IDateTimeProvider;
class ObstacleTappedEventArgs;
}  // namespace orvik::model

namespace orvik::net {
class IOnlineController;
class IRequestController;
}  // namespace orvik::net

namespace orvik::features::achievements {

class AchievementsController final : public model::IAchievementsController,
                                     public framework::IDependent,
                                     public generic::Tracked {
 public:
  // Changes are reported at most this long after the first of them.
  static constexpr float Timeout = 20;
  static constexpr const char* AchievementsDpsKey = "achievements_dps";
  static constexpr const char* AchievementsClickKey = "achievements_click";

  AchievementsController();

  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(framework::INotifier<model::IAchievementEvent>, AchievementNotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::INotifier<model::IGameplayEvent>, GameplayNotifier);
  DEPENDENCY(framework::INotifier<model::IValidationEvent>, ValidationNotifier);
  DEPENDENCY(config::IAchievementsConfig, AchievementsConfig);
  DEPENDENCY(model::IClickerStats, ClickerStats);
  DEPENDENCY(net::IOnlineController, OnlineController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(net::IRequestController, RequestController);

  void OnInjected() override;
  void OnDispose() override;

  bool AnyRecentAchievements() const override;
  std::vector<model::AchievementInfo> GetAchievementInfos() const override;
  float GetOverallProgress() const override;
  std::vector<model::AchievementData> GetUncompleted(const model::AchievementStat& statistic) const override;
  void RequestUpdate(bool asked) override;
  void WatchPendingAchievements() override;
  std::vector<model::AchievementStat> TryUncompleted() const override;

  double DpsBonus() const { return _dpsBonus; }
  double ClickBonus() const { return _clickBonus; }
  const IAchievementProgress& ClientStat(config::AchievementType type) const {
    return *_clientStats.at(type);
  }
  // Takes the statistics of a reply, as both requests' processors do.
  bool Restore(const std::vector<model::AchievementStat>& stats);

 private:
  void Please(bool subscribe);
  void Reset(model::StopArgs args);
  void OnStatChanged(model::StatChangedEventArgs args);
  void OnObstacleTapped(std::shared_ptr<const model::ObstacleTappedEventArgs> args);
  void OnPendingStatus(bool pending);
  void OnUpdateModifiers(model::Modifiers modifiers);
  bool UpdateClientProgress(bool asked = false);
  void UpdateProgress();
  generic::Steps DelayedReport();
  void SendTask(bool update, std::vector<std::int32_t> watched,
                std::vector<std::pair<std::int32_t, generic::Quad>> progress, bool asked);

  double _dpsBonus = 1;
  double _clickBonus = 0;
  std::shared_ptr<generic::IRoutine> _routine;
  bool _pending = false;
  // Whether the taps' meter stands on the server's count: until a reply brings it, the meter counts
  // this session's taps from nothing, and they are reported only once added to that count.
  bool _clicksKnown = false;
  std::map<std::int32_t, model::AchievementStat> _stats;
  std::set<std::int32_t> _watched;
  std::map<config::AchievementType, std::unique_ptr<IAchievementProgress>> _clientStats;
};

}  // namespace orvik::features::achievements
