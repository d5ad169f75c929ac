// The rows of the card battler's ability, league, week, chest and rune tables.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle_engine/enums.h"
#include "config/loot/pack_formats.h"
#include "config/tables/entries.h"

namespace orvik::config {

// One card ability, referenced by id from the cards, runes and talents.
struct BattlerHeroAbilEntry final : BaseConfigEntry {
  int32_t Id = 0;
  std::string NameKey;
  std::string DescrKey;
  std::string IconId;
  battle_engine::AbilityTrigger Trigger = battle_engine::AbilityTrigger::None;
  battle_engine::AbilityType EffectType = battle_engine::AbilityType::Empty;
  // The chance that the ability fires.
  double Chance = 0;
  // Read by the battle; their meaning depends on the effect type.
  std::string Param1;
  std::string Param2;
  std::string Param3;
  std::string Param4;
  std::string Source;
  // Klass and Race values; absent when the file has no such column.
  std::optional<std::vector<int32_t>> Classes;
  std::optional<std::vector<int32_t>> Races;
  bool IsEnabled = false;

  // Columns matched by their lower-case names; unknown columns are passed over.
  static std::shared_ptr<BattlerHeroAbilEntry> Parse(const CsvRow& row, std::span<const std::string> header);
};

// One league of the card battler.
struct BattlerLeagueEntry final : LocalizableConfigEntry {
  // The text key of the league's short name is its name key with this after it.
  static constexpr std::string_view ShortSuffix = "_SHORT";

  std::vector<int32_t> ChestPerWin;
  // How many players the league holds in a week.
  int32_t Players = 0;
  // The top places that move up at the week's end, and the bottom places that move down.
  int32_t ToNext = 0;
  int32_t ToPrevious = 0;
  // The leagues above and below; 0 for none.
  int32_t NextLeague = 0;
  int32_t PreviousLeague = 0;
  // The floor of the league's points: every week starts there, and no defeat takes a player below it.
  int32_t SafePoints = 0;

  std::string ShortNameID() const { return NameID + std::string(ShortSuffix); }

  // Blanks removed, cut at every comma; every piece, empty ones too, must be an integer.
  static std::vector<int32_t> ParseChests(std::string_view value);
  static std::shared_ptr<BattlerLeagueEntry> ParseFromTable(const CsvRow& row,
                                                            std::span<const std::string> header,
                                                            std::span<const ColumnRule> validHeader);
};

// One league week: the place rewards of every league in it.
struct BattlerWeekEntry final : ClickerConfigEntry {
  // Reward ids in a cell are separated by a comma and one blank.
  static constexpr std::string_view SplitString = ", ";

  int32_t Week = 0;
  // League id (10, 20 .. 50) -> place-reward ids. Equal cells share one list, which must not change.
  std::map<int32_t, std::shared_ptr<const std::vector<int32_t>>> Rewards;

  // An empty cell is a new empty list; every other text is read once for the whole run.
  static std::shared_ptr<const std::vector<int32_t>> ParseRewards(std::string_view value);
  static std::shared_ptr<BattlerWeekEntry> ParseFromTable(const CsvRow& row,
                                                          std::span<const std::string> header,
                                                          std::span<const ColumnRule> validHeader);
};

// One chest of the card battler's leagues.
struct BattlerChestEntry final : LocalizableConfigEntry, IPackFormatsEntry {
  config::PackFormats Packs;

  const config::PackFormats& PackFormats() const override { return Packs; }

  static std::shared_ptr<BattlerChestEntry> ParseFromTable(const CsvRow& row,
                                                           std::span<const std::string> header,
                                                           std::span<const ColumnRule> validHeader);
};

// One rune item: the abilities it adds to the card that carries it, and the price of taking it out.
struct BattlerRuneEntry final : ClickerConfigEntry {
  // The loot item that is the rune in the inventory; runes are found by it.
  int32_t LootId = 0;
  // The common, then the battler, then the siege abilities, repeats kept.
  std::vector<int32_t> AbilityIds;
  std::vector<int32_t> CommonAbilities;
  std::vector<int32_t> BattlerAbilities;
  std::vector<int32_t> BossSiegeAbilities;
  // Bottles that pulling the rune out of its slot costs.
  int32_t PullCost = 0;
  float PullChance = 0;
  // Taking the rune out asks the player first.
  bool PullConfirmation = false;

  // Blank gives none; otherwise blanks removed, cut at commas, and the integer pieces kept in order.
  static std::vector<int32_t> ParseAbilities(std::string_view value);
  static std::shared_ptr<BattlerRuneEntry> ParseFromTable(const CsvRow& row,
                                                          std::span<const std::string> header,
                                                          std::span<const ColumnRule> validHeader);
};

}  // namespace orvik::config
