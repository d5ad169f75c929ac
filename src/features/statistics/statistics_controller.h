// The player's statistics counters: taps, kills, gold and hearts earned, hero levels bought, ability
// activations and what each ascension gives up, kept in the statistics profile that the save carries.
#pragma once

#include <deque>
#include <memory>
#include <optional>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/numbers/quad.h"
#include "generic/routines/routine_executor.h"
#include "generic/time/date_time.h"
#include "model/events/event_groups.h"
#include "model/profiles/player_profiles.h"
#include "model/stats/statistics.h"

namespace orvik::config {
enum class AbilityType : int32_t;
}  // namespace orvik::config

namespace orvik::model {
class IClickerStats;
class IDateTimeProvider;
class IObstacle;
class ObstacleTappedEventArgs;
struct HeroLevelUpgradeData;
struct StatisticsProfile;
struct StopArgs;
}  // namespace orvik::model

namespace orvik::features::statistics {

class StatisticsController final : public model::IStatisticsController,
                                   public framework::IDependent,
                                   public generic::Tracked {
 public:
  // A tap window closes after a second; gold counts for a minute.
  static constexpr float ClickStatsResetPeriod = 1.0F;
  static constexpr double GoldStatsResetPeriod = 60.0;

  DEPENDENCY(framework::INotifier<model::IHeroesEvent>, HeroNotifier);
  DEPENDENCY(framework::INotifier<model::ICurrencyEvent>, CurrencyNotifier);
  DEPENDENCY(framework::INotifier<model::IGameplayEvent>, GameplayNotifier);
  DEPENDENCY(framework::INotifier<model::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(framework::INotifier<model::IAbilityEvent>, AbilitiesNotifier);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::IClickerStats, ClickerStats);
  DEPENDENCY(model::StatisticsProfile, StatisticsProfile);

  void OnInjected() override;
  void OnDispose() override;

  void UpdateOnAscendTheWorld() override;
  void TakeBackAscension() override;
  void Reset(bool removeDependencies) override;

 private:
  struct GoldEarnedEventData {
    generic::DateTime TimeStamp;  // when the entry stops counting
    generic::Quad Gold;
  };

  void Please(bool subscribe);
  void OnHeroLevelUpgraded(model::HeroLevelUpgradeData data);
  void OnAbilityActivated(config::AbilityType type);
  void OnGoldEarned(generic::Quad gold);
  void OnHeartsEarned(generic::Quad hearts);
  void OnObstacleTapped(std::shared_ptr<const model::ObstacleTappedEventArgs> tap);
  void OnObstacleDestroyed(model::IObstacle* obstacle);
  void OnGameStopped(model::StopArgs args);
  void OnGameUnpaused();
  void ClearWindows();
  generic::Steps UpdateRoutine();

  std::deque<GoldEarnedEventData> _goldEarnsQueue;
  // What the last ascension moved, as it found it, until the next.
  struct BeforeAscension {
    model::StatisticsProfile profile;
    std::deque<GoldEarnedEventData> goldEarns;
  };
  std::optional<BeforeAscension> _beforeAscension;
  std::int32_t _clicks = 0;
  float _clicksTimer = 0;
  std::shared_ptr<generic::IRoutine> _updateRoutine;
};

}  // namespace orvik::features::statistics
