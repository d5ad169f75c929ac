#pragma once
// The sequences of single stats and the short JSON keys of stats.

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "battle_engine/enums.h"

namespace orvik::battle_engine {

struct Stats {
  // The six base stats: ATK, WIS, AGI, DEF, HP, POW.
  static std::vector<StatType> Base();
  // The ten bonus stats in increasing value.
  static std::vector<StatType> Quasi();
  // Base, then Quasi.
  static std::vector<StatType> All();
  // The single stats of All whose bit is set in `statType`, in the order of All.
  static std::vector<StatType> Enumerate(StatType statType);
  static bool IsBaseStat(StatType statType);
};

struct StatTypes {
  // The key of a single stat in a card config; anything else raises ArgumentError.
  static std::string_view Serialize(StatType statType);
  // The single stat written under `key` in a card config, if any.
  static std::optional<StatType> FromKey(std::string_view key);

  // Name parsers: member names and their lower-case forms, and the named groups.
  static StatType Parse(std::string_view val);
  static bool TryParse(std::string_view val, StatType& mask);
  // Items of "key:int" split on commas and blanks; null for an empty text.
  static std::optional<std::vector<std::pair<StatType, int32_t>>> ParseBonusList(std::string_view val);
};

}  // namespace orvik::battle_engine
