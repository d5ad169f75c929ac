// The summary of a PvP item that both PvP screens show, and the text and name of an item's bonus.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "config/enumerations/enumerations.h"
#include "model/pvp/pvp_records.h"

namespace orvik::config {
class IPVPItemsConfig;
}

namespace orvik::model {
class IPVPProfile;
}

namespace orvik::features::pvp {

// The item at the player's level and one level more, its abilities counted by their own kind; none
// for an id the data lacks.
std::optional<model::PVPItemInfo> BuildItemInfo(const config::IPVPItemsConfig& config,
                                                const model::IPVPProfile& profile, std::int32_t itemId);

// "+12.5%" for the damage multipliers, "x3.6" for health, "12" for armour, "7.5%" for dodge; throws
// std::out_of_range naming "type" for any other kind.
std::string FormatStatValue(double value, config::PVPItemBonusType type);

// The text key of what an item's bonus grows, shown beside its icon and value: "Tap damage", "Health",
// "Damage", "Armour" or "Dodge"; empty for any other kind.
const char* BonusNameKey(config::PVPItemBonusType type);

}  // namespace orvik::features::pvp
