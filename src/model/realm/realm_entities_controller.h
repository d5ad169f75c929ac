// The client's picture of the realm map: the clan mines, dark castles and lairs that the server has
// sent, and the asks to refresh them.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "generic/routines/steps.h"
#include "generic/time/date_time.h"
#include "model/missions/mission_id.h"
#include "model/realm/realm_entities.h"
#include "model/realm/realm_history.h"
#include "model/records/server_records.h"

namespace orvik::model {

class IRealmEntitiesController {
 public:
  using Entity = RealmEntityDataList::Entity;

  virtual ~IRealmEntitiesController() = default;
  // The stored entity with that id, or null.
  virtual Entity Search(const MissionId& entityId) const = 0;
  // The entities counted as the player's own, of the kinds in `filter` (flags): clan mines one of
  // whose sides is the player's clan, every dark castle and every lair, kind by kind in key order.
  virtual std::vector<Entity> SelfEntities(config::RealmEntityType filter) const = 0;
  // Queues a refresh of the kinds in `type` (flags).
  virtual void Request(config::RealmEntityType type) = 0;
  // Queues a forced refresh; for clan mines, of the player's own clan's mines.
  virtual void RequestForce(config::RealmEntityType type) = 0;
  // Queues a refresh of one realm entity.
  virtual void Request(const MissionId& entityId) = 0;
  // Whether the player's own clan's mines have come since the game last stopped.
  virtual bool SelfClanMinesRequested() const = 0;

  // A lair's private part as stored, or null.
  virtual const LairPrivateData* Private(const MissionId& lairId) const = 0;
  // Fetches a page of the entity's sieges (the newest when `newLogs`, else those before the oldest
  // held) and calls `result` with the stored log, or null when the request failed.
  virtual generic::Steps RequestLogs(MissionId missionId, bool newLogs,
                                     std::function<void(const EntityBattleLog*)> result) = 0;
  // Whether the entity's latest finished siege is later than the last one the player has seen.
  virtual bool HasUnwatchedLogs(const MissionId& entityId) const = 0;
  virtual void RestoreLairTimeline(std::optional<CastleShieldData> data) = 0;
  virtual const std::optional<CastleShieldData>& LairTimelineData() const = 0;
  // Queues a lair action; the number is the action's (1 summon, 4 destroy, 7 portal, 10 and 75 the
  // upgrades for bottles and for void).
  virtual void Action(const MissionId& lairId, std::int32_t action) = 0;
  // When lairs were last asked for.
  virtual generic::DateTime LairsLastRequest() const = 0;
};

}  // namespace orvik::model
