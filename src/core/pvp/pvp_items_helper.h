// The stat modifiers that a PvP item's level and its unlocked abilities put on the clicker's stats,
// and the item's upgrade price.
#pragma once

#include <cstdint>
#include <string>

#include "generic/numbers/quad.h"

namespace orvik::config {
class IPVPItemsConfig;
struct PVPItemAbilityEntry;
struct PVPItemEntry;
}  // namespace orvik::config

namespace orvik::model {
class IClickerStats;
}

namespace orvik::core::pvp_items_helper {

// Every item modifier's id begins with this key.
inline constexpr const char* ItemKey = "pvp-item-modifier";
inline constexpr const char* AbilityKey = "pvp-item-ability-modifier";

generic::Quad GetUpgradeCost(const config::IPVPItemsConfig& config, std::int32_t itemId,
                             std::int32_t currentLevel, std::int32_t targetLevel);
double GetItemBonusValue(double baseValue, std::int32_t currentLevel);

// "pvp-item-modifier_{item}" and "pvp-item-modifier_{item}_pvp-item-ability-modifier_{ability}".
std::string GetItemKey(std::int32_t itemId);
std::string GetItemAbilityKey(std::int32_t itemId, std::int32_t abilityId);

// Replaces the item's own modifiers and its abilities' with those of `level`; a hidden or disabled
// item changes nothing, level 0 only removes them.
void SetItemStats(const config::PVPItemEntry& entry, std::int32_t level, model::IClickerStats& stats);
void ApplyAbility(model::IClickerStats& stats, std::int32_t itemId, const config::PVPItemAbilityEntry& entry);
// Removes the modifiers of every item.
void ClearModifiers(model::IClickerStats& stats);

}  // namespace orvik::core::pvp_items_helper
