/*
 * Turns an item's config entry and the player's level into the summary that the PvP screens draw,
 * and its bonus into text. The bonus starts as a plain value for the level, then each ability
 * unlocked by that level changes it by the rule of its own bonus type; the same is done for one
 * level more. The formatting relies on the form these rules keep: damage multipliers are held as
 * the part above one, health as a whole factor.
 */
#include "features/pvp/items/pvp_item_infos.h"

#include <stdexcept>

#include "config/pvp/pvp_item_entries.h"
#include "config/pvp/pvp_items_config.h"
#include "core/pvp/pvp_items_helper.h"
#include "generic/numbers/big_number.h"
#include "gui/widgets/display_formats.h"
#include "model/pvp/pvp_profile.h"

namespace orvik::features::pvp {

namespace {

using config::PVPItemAbilityBonusType;

double WithAbility(double value, const config::PVPItemAbilityEntry& ability) {
  switch (ability.BonusType) {
    case PVPItemAbilityBonusType::ClickDamageMultiplier:
    case PVPItemAbilityBonusType::PVPMultiplier:
      // The value is the part above one, so one is added before multiplying and taken off after:
      // 0.5 with a bonus of 1.2 becomes 1.5 * 1.2 - 1 = 0.8, not 0.6.
      return (value + 1) * ability.BonusValue - 1;
    case PVPItemAbilityBonusType::PVPHealthMultiplier:
      return value * ability.BonusValue;
    case PVPItemAbilityBonusType::Armor:
    case PVPItemAbilityBonusType::Dodge:
      return value + ability.BonusValue;
    default:
      // The active kinds act during the fight and leave the bonus as it is.
      return value;
  }
}

}  // namespace

std::optional<model::PVPItemInfo> BuildItemInfo(const config::IPVPItemsConfig& config,
                                                const model::IPVPProfile& profile, std::int32_t itemId) {
  const auto entry = config[itemId];
  if (entry == nullptr) return std::nullopt;
  const std::int32_t level = profile.ItemLevel(itemId);
  double current = core::pvp_items_helper::GetItemBonusValue(entry->BonusValue, level);
  // Neither this value nor the upgrade cost below is tested against MaxLevel here, so a reader
  // asks IsLevelCapped first, as the item cell does before it shows the price.
  double next = core::pvp_items_helper::GetItemBonusValue(entry->BonusValue, level + 1);
  for (const auto& [unlock, ability] : entry->Abilities) {
    if (ability == nullptr) continue;
    // The two levels are tested apart: an item at level 9 with an ability unlocked at 10 has it in
    // next but not in current.
    if (level >= unlock) current = WithAbility(current, *ability);
    if (level + 1 >= unlock) next = WithAbility(next, *ability);
  }
  model::PVPItemInfo info;
  info.ID = entry->ID;
  info.NameID = entry->NameID;
  info.DescriptionID = entry->DescriptionID;
  info.IconID = entry->IconID;
  info.BonusType = entry->BonusType;
  info.MaxLevel = entry->MaxLevel;
  info.CurrentLevel = level;
  info.CurrentLevelBonusValue = current;
  info.NextLevelBonusValue = next;
  info.NextUpgradeCost = core::pvp_items_helper::GetUpgradeCost(config, itemId, level, level + 1);
  info.Abilities = entry->Abilities;
  return info;
}

std::string FormatStatValue(double value, config::PVPItemBonusType type) {
  using config::PVPItemBonusType;
  using gui::percentage_extensions::FormatPercentage;
  switch (type) {
    case PVPItemBonusType::ClickDamageMultiplier:
    case PVPItemBonusType::PVPMultiplier:
      return "+" + FormatPercentage(value, 1, true);
    case PVPItemBonusType::PVPHealthMultiplier:
      return "x" + generic::BigNumber::ShortenToString(value);
    case PVPItemBonusType::Armor:
      return generic::BigNumber::ShortenToString(value);
    case PVPItemBonusType::Dodge:
      return FormatPercentage(value, 1, true);
    default:
      throw std::out_of_range("type");
  }
}

const char* BonusNameKey(config::PVPItemBonusType type) {
  using config::PVPItemBonusType;
  switch (type) {
    case PVPItemBonusType::ClickDamageMultiplier:
      return "STAT_CLICK_DAMAGE";
    case PVPItemBonusType::PVPHealthMultiplier:
      return "PVP_UI_HEALTH";
    case PVPItemBonusType::PVPMultiplier:
      return "PVP_UI_MULTIPLIER";
    case PVPItemBonusType::Armor:
      return "PVP_UI_ARMOR";
    case PVPItemBonusType::Dodge:
      return "PVP_UI_DODGE";
    default:
      return "";
  }
}

}  // namespace orvik::features::pvp
