// The sides of a realm entity as the screens name them, and the reward a side has earned.
#pragma once

#include <optional>
#include <string_view>

#include "config/loot/loot_data.h"
#include "model/realm/realm_entities.h"

namespace orvik::model::RealmEntityDataExtensions {

// The id of the neutral side, which belongs to no clan.
inline constexpr std::string_view EmptyId = "00000000-0000-0000-0000-000000000000";

// The side holding the entity; none without an owner.
const RealmSide* OwnerSide(const RealmEntityData* entity);
const RealmSide* DefenderSide(const RealmEntityData* entity);
// The first side that is not the owner's; none without an owner.
const RealmSide* AttackerSide(const RealmEntityData* entity);
// The player's clan's side, else the neutral side.
const RealmSide* AllySide(const RealmEntityData* entity, std::string_view selfClanId);
// The first side of another clan, else the neutral side.
const RealmSide* EnemySide(const RealmEntityData* entity, std::string_view selfClanId);
// The maximum loot in proportion to the days the side held the entity; none for a negative time.
std::optional<config::LootData> CalculateReward(const RealmSide* side, const RealmEntityData* entity,
                                                const config::LootData& maxLoot);

}  // namespace orvik::model::RealmEntityDataExtensions
