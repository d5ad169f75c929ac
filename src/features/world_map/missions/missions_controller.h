// The rules of the hero missions on the client: the missions the player sees and their states, the
// heroes who may go, and sending four heroes to a mine or claiming its reward. Changes go to the
// local profiles first and to the server after, without waiting for its answer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_groups.h"
#include "model/events/global_events.h"
#include "model/missions/missions_controller.h"

namespace orvik::config {
class IHeroesConfig;
class IMissionsConfig;
}  // namespace orvik::config

namespace orvik::net {
class IRequestController;
}

namespace orvik::model {
class IDateTimeProvider;
class IHeroesProfile;
class IHeroStatsController;
class ILootController;
class ILootPopups;
class IProgressProfile;
class IRealmEntitiesController;
class IRealmsController;
class IUserProfile;
}  // namespace orvik::model

namespace orvik::features::world_map {

// One mission as it stood when it was asked for.
class MissionData final : public model::IMissionData {
 public:
  MissionData(model::MissionId id, std::shared_ptr<const config::MissionEntry> entry,
              config::MissionCompletionState state, std::vector<std::int32_t> heroes,
              std::optional<generic::DateTime> expiredAt);

  const model::MissionId& ID() const override { return _id; }
  const std::shared_ptr<const config::MissionEntry>& ConfigEntry() const override { return _entry; }
  const std::string& NameID() const override;
  const std::string& DescriptionID() const override;
  std::int64_t RewardValue() const override;
  config::MissionCompletionState State() const override { return _state; }
  const std::vector<std::int32_t>& Heroes() const override { return _heroes; }
  std::int32_t TotalTime() const override;
  const std::optional<generic::DateTime>& ExpiredAt() const override { return _expiredAt; }

 private:
  model::MissionId _id;
  std::shared_ptr<const config::MissionEntry> _entry;
  config::MissionCompletionState _state;
  std::vector<std::int32_t> _heroes;
  std::optional<generic::DateTime> _expiredAt;
};

class MissionsController final : public model::IMissionsController,
                                 public framework::IDependent,
                                 public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IMissionEvent>, MissionsNotifier);
  DEPENDENCY(framework::INotifier<model::IHeroesEvent>, HeroesNotifier);
  DEPENDENCY(framework::INotifier<model::IClickerEvent>, ClickerNotifier);
  DEPENDENCY(framework::INotifier<model::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(config::IMissionsConfig, MissionsConfig);
  DEPENDENCY(model::IHeroStatsController, HeroStatsController);
  DEPENDENCY(model::ILootController, LootController);
  DEPENDENCY(model::ILootPopups, LootPopups);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(model::IRealmEntitiesController, RealmEntitiesController);

  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }

  config::MissionCompletionState GetMissionState(const model::MissionId& id) const override;
  std::optional<generic::DateTime> GetMissionExpired(const model::MissionId& id) const override;
  bool CanHeroBeSent(std::int32_t heroId) const override;
  std::shared_ptr<const model::IMissionData> GetMissionData(const model::MissionId& id) const override;
  bool TryToStartMission(const model::MissionId& id, const std::vector<std::int32_t>& heroIds) override;
  bool TryToClaimReward(const model::MissionId& id) override;
  std::vector<model::MissionId> GetAvailableMissions() const override;
  bool HasClanMine() const override;

  // The heroes on the mission, by ascending id.
  std::vector<std::int32_t> GetHeroesOnMission(const model::MissionId& id) const;
  void OnNewLevelReached(std::int32_t level);
  void OnGameStopped(model::StopArgs args);

 private:
  void Please(bool subscribe);
  void Notify(const std::vector<model::MissionId>& missions, const std::vector<std::int32_t>& heroes);
  bool ClanMinesEnabled() const;

  // The best level whose newly opened missions have been announced.
  std::int32_t _lastCheckedLevel = 0;
};

}  // namespace orvik::features::world_map
