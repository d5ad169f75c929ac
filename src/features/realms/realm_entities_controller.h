// Keeps the client's picture of the realm map and works off the asks to refresh it: one request at a
// time, at most one ordinary refresh every 5 s, a forced refresh or a lair action cutting the pause
// short; every stored reply is announced with the ids that changed.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"
#include "model/realm/realm_entities_controller.h"
#include "net/requests/request_task.h"

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::model {
class IDateTimeProvider;
class IUserProfile;
class NetworkingException;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
}

namespace orvik::features::realms {

class INetworkingRealmRequests;

// The stored entities: a list a kind, the player's own clan's mines, those a fresher list dropped,
// and the lairs' private parts.
class RealmEntitiesProfile {
 public:
  using Entity = model::RealmEntityDataList::Entity;

  // Replaces the lists of the kinds in `type` (flags) with `data`; gives the ids written.
  std::vector<model::MissionId> Restore(config::RealmEntityType type, const model::RealmEntityDataList& data);
  std::vector<model::MissionId> RestoreSelfClanMines(const model::RealmEntityDataList& data);
  void Restore(const Entity& entity);
  Entity Search(const model::MissionId& id) const;
  std::vector<Entity> Self(config::RealmEntityType filter, const std::optional<std::string>& clanId) const;
  const model::LairPrivateData* Private(const model::MissionId& id) const;
  void Clear();

 private:
  model::RealmEntityDataList* ListOf(config::RealmEntityType kind);
  const model::RealmEntityDataList* ListOf(config::RealmEntityType kind) const;

  model::RealmEntityDataList _mines, _castles, _lairs;
  model::RealmEntityDataList _selfClanMines;
  model::RealmEntityDataList _irrelevant;
  // Keyed by the whole id, the special flag counted.
  struct ExactLess {
    bool operator()(const model::MissionId& a, const model::MissionId& b) const { return a.CompareTo(b) < 0; }
  };
  std::map<model::MissionId, model::LairPrivateData, ExactLess> _lairPrivates;
};

class RealmEntitiesController final : public model::IRealmEntitiesController,
                                      public framework::IDependent,
                                      public generic::Tracked {
 public:
  static constexpr double RequestTimeout = 5.0;
  static constexpr std::int32_t LogsRequestCount = 10;

  DEPENDENCY(framework::INotifier<model::IMissionEvent>, MissionNotifiers);
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(INetworkingRealmRequests, RealmRequests);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::IUserProfile, UserProfile);

  void OnInjected() override;
  void OnDispose() override;

  Entity Search(const model::MissionId& entityId) const override { return _profile.Search(entityId); }
  std::vector<Entity> SelfEntities(config::RealmEntityType filter) const override;
  void Request(config::RealmEntityType type) override;
  void RequestForce(config::RealmEntityType type) override;
  void Request(const model::MissionId& entityId) override;
  bool SelfClanMinesRequested() const override { return _selfClanMinesRequested; }
  const model::LairPrivateData* Private(const model::MissionId& lairId) const override {
    return _profile.Private(lairId);
  }
  generic::Steps RequestLogs(model::MissionId missionId, bool newLogs,
                             std::function<void(const model::EntityBattleLog*)> result) override;
  bool HasUnwatchedLogs(const model::MissionId& entityId) const override;
  void RestoreLairTimeline(std::optional<model::CastleShieldData> data) override { _lairTimeline = data; }
  const std::optional<model::CastleShieldData>& LairTimelineData() const override { return _lairTimeline; }
  void Action(const model::MissionId& lairId, std::int32_t action) override;
  generic::DateTime LairsLastRequest() const override { return _lairsLastRequest; }

  // Stores a list of a kind (the player's own mines when `self` and the kind is ClanMine), or one entity.
  void Restore(config::RealmEntityType type, bool self, const model::RealmEntityDataList& data);
  void Restore(const Entity& data);
  const RealmEntitiesProfile& Profile() const { return _profile; }

 private:
  struct QueueElement {
    model::MissionId Id;
    config::RealmEntityType Type = config::RealmEntityType::Undefined;
    bool Expired = false;
    bool Self = false;
    std::int32_t Callback = 0;
  };

  void Please(bool subscribe);
  void OnGameStopped(model::StopArgs args);
  void Stop();
  void Enqueue(QueueElement element);
  bool Urgent() const;
  void Ignore(const model::NetworkingException&) {}
  generic::Steps RequestRoutine();
  generic::Steps KindFetch(config::RealmEntityType type, bool self);
  generic::Steps ListFetch(
      config::RealmEntityType kind, bool self,
      std::shared_ptr<net::HashTask<std::shared_ptr<const model::RealmEntityDataList>>> task);
  generic::Steps EntityFetch(
      model::MissionId id, std::shared_ptr<net::HashTask<std::shared_ptr<const model::RealmEntityData>>> task,
      bool quiet);

  RealmEntitiesProfile _profile;
  std::map<model::MissionId, std::shared_ptr<model::EntityBattleLog>, model::MissionIdLikeLess> _logs;
  std::deque<std::shared_ptr<QueueElement>> _requests;
  std::shared_ptr<generic::IRoutine> _requestRoutine;
  std::optional<model::CastleShieldData> _lairTimeline;
  bool _selfClanMinesRequested = false;
  generic::DateTime _lairsLastRequest = generic::DateTime::MinValue();
};

}  // namespace orvik::features::realms
