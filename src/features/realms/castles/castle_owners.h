// The realm's four dark castles as the castles screen and the world map's castle show them: the main
// castle first, each with its owner (the king for the main castle, his admins for the outposts) and
// its captured and siege flags.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "features/realms/castles/castles_panels.h"
#include "model/realm/realm_entities.h"

namespace orvik::model {
class IProfileHelper;
class IRealmEntitiesController;
}  // namespace orvik::model

namespace orvik::features::realms::castle_owners {

using Entity = std::shared_ptr<const model::RealmEntityData>;

// The four castles, the main one first; empty unless the realm has exactly four.
std::vector<Entity> Ordered(const model::IRealmEntitiesController& entities);
// Each castle's owner, captured and siege flags, in the order given; none without castles or without
// the main castle's members.
std::optional<std::vector<CastleUIItemData>> Datas(const std::vector<Entity>& castles,
                                                   const model::IProfileHelper& profiles);

}  // namespace orvik::features::realms::castle_owners
