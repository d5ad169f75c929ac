// The rows of the hero tables: heroes, their abilities, rarities, star levels, star upgrades and
// revive prices, each read from one row through the table's declared columns.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "config/loot/pack_formats.h"
#include "config/tables/entries.h"
#include "generic/collections/ordered_map.h"
#include "generic/numbers/quad.h"

namespace orvik::config {

struct HeroAbilityEntry final : ClickerConfigEntry {
  static constexpr std::string_view RequiredHeroesSeparator = ",";

  std::string NameID;
  std::string DescriptionID;
  std::string IconID;
  generic::Quad Cost;
  HeroAbilityType AbilityType = HeroAbilityType::Undefined;
  // The active ability's type number for ActiveAbility, else the effect's amount.
  double EffectValue = 0;
  // The heroes a combination ability needs; none for other abilities.
  std::optional<std::vector<int32_t>> RequiredHeroes;
  // The daily reward of a DailyBonus ability.
  PackFormats Rewards;

  static HeroAbilityEntry ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                         std::span<const ColumnRule> validHeader);
  // Nothing for empty text; every piece between "," must be an integer.
  static std::optional<std::vector<int32_t>> ParseRequiredHeroes(std::string_view text);
};

struct HeroConfigEntry final : LocalizableConfigEntry {
  HeroConfigEntry() = default;

  int32_t SortID = 0;
  // Abilities by unlock level, and the hero's own damage factors; filled by the hero abilities.
  std::map<int32_t, std::vector<std::shared_ptr<const HeroAbilityEntry>>> Abilities;
  std::map<int32_t, double> SelfStatsBonuses;
  std::map<int32_t, double> SelfStatsLevelledBonuses;
  generic::Quad BaseMainStat;
  generic::Quad Cost;
  std::string BackgroundID;
  std::optional<std::string> AnimatedAvatar;
  HeroType Type = HeroType::Unknown;
  Element BaseElement = Element::Unknown;
  int32_t InitialRarity = 0;
  int32_t InitialStars = 0;
  // Star-pack ids, asked in order for the next upgrade.
  std::vector<int32_t> Stars;
  int32_t TotalShardsCount = 0;
  double RecyclePoints = 0;
  bool ShowByGold = false;
  int32_t ShardLootID = 0;
  int32_t HeroLootID = 0;
  bool EnemyPvp = true;
  // Gives the hero the fixed not-for-war ability at level 0.
  bool IsNotForWar = false;
  // Unlock level to ability ids, levels in the order the cell first names them.
  generic::OrderedMap<int32_t, std::vector<int32_t>> AbilityIds;

  static HeroConfigEntry ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                        std::span<const ColumnRule> validHeader);
  // "level:id" items joined by ","; a level alone gives the id -1. Throws on any piece that is not
  // an integer, an empty one included.
  static generic::OrderedMap<int32_t, std::vector<int32_t>> ParseAbilities(std::string_view text);
};

struct HeroRarityEntry final : ClickerConfigEntry {
  std::string NameID;
  double DPSBonus = 0;
  int32_t FrameID = 0;
  int32_t MaxGildLevel = 0;
  int32_t MaxHeroLevel = 0;
  int64_t Cost = 0;
  // The loot id of the currency that pays Cost.
  int32_t Currency = 0;
  double RecyclePoints = 0;

  static HeroRarityEntry ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                        std::span<const ColumnRule> validHeader);
};

struct HeroStarsEntry final : BaseConfigEntry {
  // The star count.
  int32_t ID = 0;
  double DPSBonus = 0;
  int32_t Points = 0;

  static HeroStarsEntry ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                       std::span<const ColumnRule> validHeader);
};

struct HeroStarsUpgradeEntry final : BaseConfigEntry {
  int32_t StarsID = 0;
  // The star count the upgrade reaches.
  int32_t Level = 0;
  // Slot (0 helm, 1 armor, 2 weapon, 3 boots, 4 and 5 amulets) to the loot id handed in; below 1
  // the slot is empty.
  std::map<int32_t, int32_t> Inventory;

  static HeroStarsUpgradeEntry ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                              std::span<const ColumnRule> validHeader);
};

struct ReviveEntry final : BaseConfigEntry {
  int32_t Hours = 0;
  int32_t Cost = 0;

  static ReviveEntry ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                    std::span<const ColumnRule> validHeader);
};

}  // namespace orvik::config
