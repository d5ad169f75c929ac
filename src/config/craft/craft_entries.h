// Crafting's balance rows (recipes and catalysts), the server's records of known recipes and of a
// craft's outcome, and the marketplace's listed loot.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "config/loot/loot_data.h"
#include "config/loot/loot_format.h"
#include "config/tables/entries.h"
#include "generic/json/json.h"
#include "generic/numbers/quad.h"

namespace orvik::config {

class ICraftRecipeEntry {
 public:
  virtual ~ICraftRecipeEntry() = default;
  virtual int32_t RecipeId() const = 0;
  virtual const std::string& RecipeNameID() const = 0;
  virtual const std::string& RecipeIconID() const = 0;
  virtual float RecipeBaseChance() const = 0;
  virtual float RecipeMaxChance() const = 0;
  virtual RecipeFilter RecipeFilterOf() const = 0;
};

struct CraftRecipeEntry final : ClickerConfigEntry, ICraftRecipeEntry {
  std::string NameID;
  std::string IconID;
  float BaseChance = 0;
  // Catalysts add at most MaxChance - BaseChance.
  float MaxChance = 0;
  int32_t Priority = 0;
  RecipeFilter Filter = RecipeFilter::None;

  int32_t RecipeId() const override { return ID; }
  const std::string& RecipeNameID() const override { return NameID; }
  const std::string& RecipeIconID() const override { return IconID; }
  float RecipeBaseChance() const override { return BaseChance; }
  float RecipeMaxChance() const override { return MaxChance; }
  RecipeFilter RecipeFilterOf() const override { return Filter; }

  // Columns by exact lower-case name; "ingredients", "result" and unknown ones are passed over.
  static CraftRecipeEntry ParseFromTable(std::span<const std::string> row,
                                         std::span<const std::string> header);
};

struct CraftCatalystEntry final : ClickerConfigEntry {
  // The chance the catalyst adds.
  float BonusValue = 0;

  static CraftCatalystEntry ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                           std::span<const ColumnRule> validHeader);
};

struct CraftLootItem {
  int32_t ConfigId = 0;
  generic::Quad Count;
};

// A recipe the player knows; an ingredient not discovered yet is an empty slot.
struct RecipeData {
  int32_t Id = 0;
  std::vector<std::optional<CraftLootItem>> Ingredients;
  LootFormat Result;
  bool Favorite = false;
  bool CanShare = true;
  std::pair<int32_t, int32_t> Amount = {0, -1};

  bool Known() const;

  // Nothing without "config_id", "discovered_items_ex" or a "result" that gives loot.
  static std::optional<RecipeData> ParseDict(const generic::Json& data);
  static std::vector<RecipeData> ParseList(const generic::Json& array);
  static std::vector<std::optional<CraftLootItem>> ParseItems(const generic::Json& array);
};

struct CraftData {
  std::vector<LootData> Result;
  std::optional<std::vector<RecipeData>> Recipes;
  int32_t SuccessfullAttempts = 0;
  int32_t FailedAttempts = 0;

  // Nothing without "items".
  static std::optional<CraftData> Parse(const generic::Json& data);
};

// A loot item the player marketplace trades.
struct MarketplaceLootEntry {
  int32_t LootId = 0;
  int32_t BottlesDeposit = 0;
  int64_t MinPrice = 0;
  MarketplaceLootType Type = MarketplaceLootType::None;
  // The displayed name in lower case, for the name search; filled by the marketplace.
  std::optional<std::string> Name;
  bool CanWish = false;

  // "type" is a member name, letter case as written; any text in "includetowishes" allows wishes.
  static MarketplaceLootEntry ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                             std::span<const ColumnRule> validHeader);
};

}  // namespace orvik::config
