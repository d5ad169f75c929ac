// The realm's map is not in the game yet: it holds no clan mine, castle or lair, and none comes.
#pragma once

#include <vector>

#include "model/realm/realm_entities_controller.h"

namespace orvik::app::absent {

class NoRealmEntities final : public model::IRealmEntitiesController {
 public:
  Entity Search(const model::MissionId&) const override { return nullptr; }
  std::vector<Entity> SelfEntities(config::RealmEntityType) const override { return {}; }
  void Request(config::RealmEntityType) override {}
  void RequestForce(config::RealmEntityType) override {}
  void Request(const model::MissionId&) override {}
  bool SelfClanMinesRequested() const override { return false; }
};

}  // namespace orvik::app::absent
