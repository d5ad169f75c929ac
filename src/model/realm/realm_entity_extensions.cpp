/*
 * Picks sides out of an entity's list by comparing clan ids, and scales loot by holding time.
 * Owner and attacker are told apart by the entity's owner id, ally and enemy by the player's clan
 * id. The returned pointers lead into the entity's own Sides, so they last only while that vector
 * is unchanged.
 */
#include "model/realm/realm_entity_extensions.h"

#include "generic/numbers/quad_math.h"

namespace orvik::model::RealmEntityDataExtensions {

namespace {

bool HasOwner(const RealmEntityData* entity) {
  return entity && entity->OwnerId && entity->OwnerId->find_first_not_of(" \t\r\n") != std::string::npos;
}

bool IdIs(const RealmSide& side, std::string_view id) {
  std::optional<std::string> sideId = side.ID();
  return sideId && *sideId == id;
}

}  // namespace

const RealmSide* OwnerSide(const RealmEntityData* entity) {
  if (!HasOwner(entity)) return nullptr;
  for (const RealmSide& side : entity->Sides) {
    if (IdIs(side, *entity->OwnerId)) return &side;
  }
  return nullptr;
}

const RealmSide* DefenderSide(const RealmEntityData* entity) { return OwnerSide(entity); }

const RealmSide* AttackerSide(const RealmEntityData* entity) {
  if (!HasOwner(entity)) return nullptr;
  for (const RealmSide& side : entity->Sides) {
    if (!IdIs(side, *entity->OwnerId)) return &side;
  }
  return nullptr;
}

const RealmSide* AllySide(const RealmEntityData* entity, std::string_view selfClanId) {
  if (!entity) return nullptr;
  for (const RealmSide& side : entity->Sides) {
    if (IdIs(side, selfClanId)) return &side;
  }
  // The neutral side is sought in a second pass, so that one listed early cannot hide the clan's
  // own side further on.
  for (const RealmSide& side : entity->Sides) {
    if (IdIs(side, EmptyId)) return &side;
  }
  return nullptr;
}

const RealmSide* EnemySide(const RealmEntityData* entity, std::string_view selfClanId) {
  if (!entity) return nullptr;
  for (const RealmSide& side : entity->Sides) {
    if (!IdIs(side, selfClanId) && !IdIs(side, EmptyId)) return &side;
  }
  for (const RealmSide& side : entity->Sides) {
    if (IdIs(side, EmptyId)) return &side;
  }
  return nullptr;
}

std::optional<config::LootData> CalculateReward(const RealmSide* side, const RealmEntityData* entity,
                                                const config::LootData& maxLoot) {
  if (!side || !entity || side->Duration < 0) return std::nullopt;
  // 86400 is the seconds in a day: 43200 held gives a share of 0.5, turning a maximum count of 100
  // into 50. The share is not capped at one day, so 172800 gives 200.
  const generic::Quad share = generic::Quad(side->Duration) / generic::Quad(86400);
  return config::LootData(maxLoot.Id(), generic::Quad(generic::ClampToLong(maxLoot.Count() * share)));
}

}  // namespace orvik::model::RealmEntityDataExtensions
