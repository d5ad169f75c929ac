// The rows of the artifact tables: the artifact catalogue, the prices of the next artifact and of a
// reroll by artifacts owned, and the predefined offers.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/abilities/ability_entries.h"
#include "config/enumerations/enumerations.h"
#include "config/tables/entries.h"

namespace orvik::config {

ORVIK_ENUM(ArtifactEffectType, int32_t, Undefined = 0, BossTimerIncrease = 1, BossHPDecrease = 2,
           HeroSoulsDropIncrease = 3, PrimalMobProbabilityIncrease = 4, ElementalDPSMultiplier = 5,
           CritChanceIncrease = 6, AbilitiesCooldownReduction = 7, ClickDamageMultiplier = 8,
           AbilityDurationIncrease = 9, DPSBonusWhileIdle = 10, GoldBonusWhileIdle = 11,
           TreasureChestProbabilityIncrease = 12, TreasureChestHPIncrease = 13, GildMultiplierIncrease = 14,
           StartingLevelIncrease = 15, CritMultiplierIncrease = 16, PVPHpMultiplierIncrease = 17,
           PVPDamageMultiplierIncrease = 18, CritResistanceIncrease = 19, HeroesPriceReduction = 20,
           GoldCritChance = 21, RestartGoldIncrease = 22, GoldIncomeIncrease = 23,
           LevelMobCountReduction = 24, ClickDamageAdditive = 25, DPSToDPCConversion = 26,
           ElementalDPSAdditive = 27, ElementalDPSConversion = 28, Quest = 42, ExclusiveDPSMultiplier = 60)

struct ArtifactEntry final : LocalizableConfigEntry {
  static constexpr char Separator = ':';
  static constexpr int32_t UnlimitedLevel = 10000000;

  std::string BackgroundID;
  // The loot id of the currency that buys and upgrades the artifact.
  int32_t Currency = 0;
  int32_t BaseCost = 0;
  double CostPower = 0;
  int32_t MaxLevel = 0;
  ArtifactEffectType EffectType = ArtifactEffectType::Undefined;
  // The effect's strength per level.
  double EffectValue = 0;
  // The element of the elemental effects, and the ability of the duration effect.
  config::Element Element = config::Element::Unknown;
  config::AbilityType AbilityType = config::AbilityType::Undefined;
  int32_t LootID = 0;

  // The stand-in for artifact ids the catalogue lacks.
  static const ArtifactEntry& Mock();

  // The effect value's form follows the effect type, which the declared order reads first.
  static ArtifactEntry ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                      std::span<const ColumnRule> validHeader);
  // "element:value" and "ability:value".
  static std::pair<config::Element, double> ParseElementalBonus(std::string_view text);
  static std::pair<config::AbilityType, double> ParseAbilityDurationIncrease(std::string_view text);
};

struct ArtifactCostEntry final : BaseConfigEntry {
  // The artifacts of one currency owned when this row applies.
  int32_t ArtifactQuantity = 0;
  int64_t RerollCost = 0;
  int64_t NextArtifactCost = 0;

  static ArtifactCostEntry ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                          std::span<const ColumnRule> validHeader);
};

// The three artifacts of a predefined offer, then the hearts id.
struct ArtifactPredefinedEntry final : BaseConfigEntry {
  std::vector<int32_t> ID;

  static ArtifactPredefinedEntry ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                                std::span<const ColumnRule> validHeader);
};

}  // namespace orvik::config
