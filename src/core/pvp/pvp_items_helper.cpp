/*
 * Turns an item's level and unlocked abilities into modifiers on the clicker's stats. SetItemStats
 * first drops what the item put there before, then adds one modifier for the level and, through
 * ApplyAbility, one for each unlocked ability whose kind maps to a stat. Items and abilities share
 * one mapping from bonus kind to stat, and the ids built by the key functions let later calls find
 * and remove those same modifiers.
 */
#include "core/pvp/pvp_items_helper.h"

#include <optional>
#include <string_view>

#include <fmt/format.h>

#include "config/pvp/pvp_item_entries.h"
#include "model/formulas/pvp_item_prices.h"
#include "model/stats/clicker_stats.h"

namespace orvik::core::pvp_items_helper {

namespace {

using config::StatType;
using generic::Quad;
using model::ModifierType;

struct Modifier {
  StatType stat;
  ModifierType type;
  double value;
};

// The item's value grows with its level; an ability's is its bonus alone. Both the health and the
// additive stats take the bare sum, the two damage multipliers one plus it.
std::optional<Modifier> ModifierOf(config::PVPItemBonusType bonusType, double value, bool item) {
  using config::PVPItemBonusType;
  // An item bonus of 0.05 at level 3 arrives here as 0.15 and multiplies click damage by 1.15; an
  // ability's value is passed on as it stands.
  switch (bonusType) {
    case PVPItemBonusType::ClickDamageMultiplier:
      return Modifier{StatType::ClickDamage, ModifierType::Multiplicative, item ? 1 + value : value};
    case PVPItemBonusType::PVPHealthMultiplier:
      return Modifier{StatType::PVPHealth, ModifierType::Multiplicative, value};
    case PVPItemBonusType::PVPMultiplier:
      return Modifier{StatType::PVPMultiplier, ModifierType::Multiplicative, item ? 1 + value : value};
    case PVPItemBonusType::Armor:
      return Modifier{StatType::PVPArmor, ModifierType::Additive, value};
    case PVPItemBonusType::Dodge:
      return Modifier{StatType::PVPDodge, ModifierType::Additive, value};
    default:
      return std::nullopt;
  }
}

void Set(model::IClickerStats& stats, std::string id, const Modifier& modifier) {
  stats.SetModifier(std::move(id), modifier.stat, modifier.type, Quad(modifier.value),
                    config::Element::Neutral);
}

}  // namespace

Quad GetUpgradeCost(const config::IPVPItemsConfig& config, std::int32_t itemId, std::int32_t currentLevel,
                    std::int32_t targetLevel) {
  return model::pvp_item_prices::UpgradeCost(config, itemId, currentLevel, targetLevel);
}

double GetItemBonusValue(double baseValue, std::int32_t currentLevel) { return currentLevel * baseValue; }

std::string GetItemKey(std::int32_t itemId) { return fmt::format("{}_{}", ItemKey, itemId); }

std::string GetItemAbilityKey(std::int32_t itemId, std::int32_t abilityId) {
  return fmt::format("{}_{}_{}_{}", ItemKey, itemId, AbilityKey, abilityId);
}

void SetItemStats(const config::PVPItemEntry& entry, std::int32_t level, model::IClickerStats& stats) {
  if (entry.IsHidden || !entry.IsEnabled) return;
  const std::string key = GetItemKey(entry.ID);
  // The trailing underscore keeps items apart: for item 1 the prefix matches its abilities' ids
  // but not "pvp-item-modifier_12", the key of item 12.
  const std::string prefix = key + "_";
  stats.RemoveAllModifiers([&](const std::string& id) { return id == key || id.starts_with(prefix); });
  if (level <= 0) return;
  const auto modifier = ModifierOf(entry.BonusType, GetItemBonusValue(entry.BonusValue, level), true);
  // A kind without a stat ends here, after the old modifiers are gone and before any ability is
  // applied.
  if (!modifier) return;
  Set(stats, key, *modifier);
  for (const auto& [unlockLevel, ability] : entry.Abilities) {
    // The unlock level itself counts: an ability at 10 applies from level 10, not at 9.
    if (ability != nullptr && level >= unlockLevel) ApplyAbility(stats, entry.ID, *ability);
  }
}

void ApplyAbility(model::IClickerStats& stats, std::int32_t itemId,
                  const config::PVPItemAbilityEntry& entry) {
  // The kinds past dodge (regeneration, full armour, full dodge) act in the fight, not on the stats;
  // the others share the item kinds' numbers.
  const auto kind = static_cast<std::int32_t>(entry.BonusType);
  // The comparison and the cast below go by number, so the ability kinds up to dodge must keep the
  // same values as the item kinds.
  if (kind > static_cast<std::int32_t>(config::PVPItemBonusType::Dodge)) return;
  const auto modifier = ModifierOf(static_cast<config::PVPItemBonusType>(kind), entry.BonusValue, false);
  if (modifier) Set(stats, GetItemAbilityKey(itemId, entry.ID), *modifier);
}

void ClearModifiers(model::IClickerStats& stats) {
  // Ability ids contain the item key too, so this one search covers them.
  stats.RemoveAllModifiers([](const std::string& id) { return id.find(ItemKey) != std::string::npos; });
}

}  // namespace orvik::core::pvp_items_helper
