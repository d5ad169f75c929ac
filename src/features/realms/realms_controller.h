// Keeps the player's realm, its settings and the realm records the server sends; counts the weekly
// periods from the realm's server time, watches for the realm's new day and announces each realm
// activity when its start date passes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "config/definitions/processed_tables.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"
#include "model/realm/realm_activity.h"
#include "model/realm/realms_controller.h"

namespace orvik::config {
class IBossSiegeConfig;
class ILabyrinthConfig;
class IGlobalConfig;
class IRealmsConfig;
class IWeeklyRatingsConfig;
}  // namespace orvik::config

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::model {
class IDateTimeProvider;
class IUserProfile;
}  // namespace orvik::model

namespace orvik::net {
class IRequestController;
}

namespace orvik::features::realms {

class RealmsController final : public model::IRealmsController,
                               public framework::IDependent,
                               public generic::Tracked {
 public:
  // The start of period 500, a Monday.
  static generic::DateTime PeriodReference() { return generic::DateTime(2026, 3, 30); }
  // No activation is planned at or beyond this date.
  static generic::DateTime BigDate() { return generic::DateTime(5000, 1, 1); }
  // The royal hunt has one row for every week.
  static constexpr std::int32_t HuntConfigId = 2147483647;

  // The week number of a time in a realm whose day begins `offset` hours after midnight UTC: period
  // 500 begins on the reference Monday, and earlier weeks count below it.
  static std::int32_t CalculatePeriod(generic::DateTime time, std::int32_t offset);

  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(framework::INotifier<model::IRealmEvent>, RealmNotifier);
  DEPENDENCY(config::IRealmsConfig, RealmsConfig);
  DEPENDENCY(config::IWeeklyRatingsConfig, WeeklyRatingsConfig);
  DEPENDENCY(config::IBossSiegeConfig, BossSiegeConfig);
  DEPENDENCY(config::ILabyrinthConfig, LabyrinthConfig);
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(net::IRequestController, RequestController);

  RealmsController();

  void OnInjected() override;
  void OnDispose() override;

  std::int32_t SiegeOffset() const override;
  const model::RatingPeriod& RatingsCurrentPeriod() const override { return _ratingsCurrent; }
  const model::RatingPeriod& RatingsPreviousPeriod() const override { return _ratingsPrevious; }
  const model::RatingPeriod& SiegeCurrentPeriod() const override { return _siegeCurrent; }
  const model::RatingPeriod& SiegePreviousPeriod() const override { return _siegePrevious; }
  const model::RatingPeriod& LabyrinthCurrentPeriod() const override { return _labyrinthCurrent; }
  const model::RatingPeriod& LabyrinthPreviousPeriod() const override { return _labyrinthPrevious; }
  const model::RatingPeriod& HuntCurrentPeriod() const override { return _huntCurrent; }
  const model::RatingPeriod& HuntPreviousPeriod() const override { return _huntPrevious; }
  bool SiegesEnabled(std::int32_t realm) const override;
  bool LeaguesEnabled(std::int32_t realm) const override;
  bool ClanMinesEnabled(std::int32_t realm) const override;
  bool LabyrinthEnabled(std::int32_t realm) const override;
  bool RoyalHuntEnabled(std::int32_t realm) const override;
  const model::RealmInfo* CurrentRealm() const override;
  std::int32_t CurrentRealmId() const override;
  bool MarketEnabled() const override;
  void RequestRealms(std::function<void(bool)> callback) override;
  bool RestoreRealm(const std::optional<model::RealmInfo>& realm, bool notify) override;
  bool RatingsEnabled(std::int32_t realmId) const override;
  bool AreRatingsUnlocked(std::int32_t realmId) const override;
  model::ServerTime GetServerTime() const override;

  // Takes the current realm's settings again, plans the activations, counts the periods and
  // announces that the realm data is ready.
  void Recalculate();
  void RecalculatePeriods();
  const std::map<std::int32_t, model::RealmInfo>& Realms() const { return _realms; }
  // The current realm's settings; none before the first recalculation.
  const std::optional<config::RealmConfig>& CurrentConfig() const { return _currentConfig; }
  bool Initialized() const { return _inited; }

 private:
  void Please(bool subscribe);
  void OnGameStopped(model::StopArgs args);
  void OnSessionRealm(std::optional<model::RealmInfo> realm) { RestoreRealm(realm, false); }
  void StopRoutines();
  void PlanRoutines();
  void PlanUnlocking(model::ActivityType type, generic::DateTime activation, generic::DateTime now);
  void ResetPeriods();
  // Whether the realm's activity whose start date this is has started by the online time.
  bool Started(std::int32_t realm, generic::DateTime config::RealmConfig::* since) const;
  generic::Steps Activation(model::ActivityType type, double seconds);
  generic::Steps DayWatcher();
  generic::Steps RequestRealmsRoutine(std::function<void(bool)> callback);

  model::RatingPeriod _ratingsCurrent, _ratingsPrevious, _siegeCurrent, _siegePrevious;
  model::RatingPeriod _labyrinthCurrent, _labyrinthPrevious, _huntCurrent, _huntPrevious;
  std::optional<config::RealmConfig> _currentConfig;
  bool _inited = false;
  std::map<model::ActivityType, std::shared_ptr<generic::IRoutine>> _activationRoutines;
  std::shared_ptr<generic::IRoutine> _dayChangedRoutine;
  std::int32_t _dayOfWeekLast = -1;
  std::map<std::int32_t, model::RealmInfo> _realms;
};

}  // namespace orvik::features::realms
