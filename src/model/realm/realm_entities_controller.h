// The client's picture of the realm map: the clan mines, dark castles and lairs that the server has
// sent, and the asks to refresh them.
#pragma once

#include <memory>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "model/missions/mission_id.h"
#include "model/realm/realm_entities.h"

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
};

}  // namespace orvik::model
