// The PvP items that a player levels up with gold, the abilities they unlock, the one-use PvP
// expendables, and the player icons.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "config/enumerations/enumerations.h"
#include "config/tables/entries.h"
#include "generic/numbers/quad.h"

namespace orvik::config {

struct PVPItemAbilityEntry : LocalizableConfigEntry {
  generic::Quad Cost;
  PVPItemAbilityBonusType BonusType = PVPItemAbilityBonusType::Undefined;
  double BonusValue = 0;

  static std::shared_ptr<const PVPItemAbilityEntry> ParseFromTable(const CsvRow& row,
                                                                   std::span<const std::string> header,
                                                                   std::span<const ColumnRule> validHeader);
};

struct PVPItemEntry : LocalizableConfigEntry {
  generic::Quad Cost;
  int32_t MaxLevel = 0;
  PVPItemBonusType BonusType = PVPItemBonusType::Undefined;
  double BonusValue = 0;
  // The item level from which each ability applies.
  std::map<int32_t, std::shared_ptr<const PVPItemAbilityEntry>> Abilities;

  // `abilities` receives the item's level to ability id pairs, not yet resolved.
  static std::shared_ptr<PVPItemEntry> ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                                      std::span<const ColumnRule> validHeader,
                                                      std::map<int32_t, int32_t>& abilities);
  // "level:ability" parts joined by ","; blanks ignored. Throws on a repeated level or a part without
  // an ability.
  static std::map<int32_t, int32_t> ParseAbilities(std::string_view value);
  void SetAbilities(std::map<int32_t, std::shared_ptr<const PVPItemAbilityEntry>> abilities) {
    Abilities = std::move(abilities);
  }
};

struct PVPExpendableEntry : LocalizableConfigEntry {
  // The loot item that stands for the expendable in the inventory.
  int32_t LootID = 0;
  PVPExpendableType EffectType = PVPExpendableType::Undefined;
  double EffectValue = 0;
  double Timer = 0;

  static std::shared_ptr<const PVPExpendableEntry> ParseFromTable(const CsvRow& row,
                                                                  std::span<const std::string> header,
                                                                  std::span<const ColumnRule> validHeader);
};

// An avatar picture that players and generated opponents show, read from the icons table by position.
struct PlayerIconEntry {
  std::string Id;
  std::string Icon;
  std::string AnimatedAvatar;
  // Not offered for selection; a row without a fourth cell, or a blank one, is hidden.
  bool IsHidden = true;

  static PlayerIconEntry Parse(const CsvRow& row);
};

}  // namespace orvik::config
